/*
 * Makes the materials the track objects are painted with and hands the one set to whoever asks. On
 * first use it walks the registry rows, files one material per type name, then fills the named
 * fields. A field gets either a colour written here or a copy of the pointer filed for a type, so
 * both lead to the same material. Lookups by type name read that same map, which has to be filled
 * before the fields that draw on it.
 */
#include "content/templates/TrackPalette.h"

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "content/data/TrackObjectTypes.h"
#include "engine/render/Material.h"

namespace content {

namespace {

// Each call makes a new material, even for a name used before, so sharing comes only from copying
// the returned pointer. The name Wood, for example, becomes Track/Wood.
TrackPalette::Paint Painted(std::string_view name, const glm::vec4& colour, bool glow) {
    return std::make_shared<engine::Material>("Track/" + std::string(name), colour, glow);
}

TrackPalette::Paint Flat(std::string_view name, float r, float g, float b, float a = 1.f) {
    return Painted(name, glm::vec4(r, g, b, a), false);
}

TrackPalette::Paint Glow(std::string_view name, float r, float g, float b) {
    return Painted(name, glm::vec4(r, g, b, 1.f), true);
}

}  // namespace

// Each track object's own colour comes from its registry row; the palette's fields for the
// same paints share those materials.
TrackPalette TrackPalette::Make() {
    TrackPalette p;
    // This loop has to run before the first OfType call below: against an empty map the lookup
    // gives null, and the field would stay null without a message.
    for (const TrackObjectType& type : TrackObjectTypes::All()) {
        const track::Colour& colour = type.colour;
        // The key is the type's name while the material carries the row's paint name, so lookups
        // go by type. If a type name came twice, emplace would keep the first entry.
        p.typePaints.emplace(
            type.name,
            Painted(colour.paint, glm::vec4(colour.r, colour.g, colour.b, colour.a), colour.glow));
    }
    p.groundLight = Flat("GroundLight", 0.83f, 0.80f, 0.72f);
    p.groundDark = Flat("GroundDark", 0.76f, 0.73f, 0.65f);
    p.wall = p.OfType("Wall");
    p.surroundings = Flat("Surroundings", 0.45f, 0.68f, 0.42f);
    p.lane = Flat("Lane", 0.30f, 0.32f, 0.38f);
    p.laneRail = Flat("LaneRail", 0.52f, 0.54f, 0.60f);
    p.belt = Flat("Belt", 0.18f, 0.20f, 0.24f);
    p.beltArrow = Glow("BeltArrow", 0.98f, 0.84f, 0.30f);

    p.panelPositive = Flat("PanelPositive", 0.25f, 0.58f, 1.f, 0.55f);
    p.panelNegative = Flat("PanelNegative", 1.f, 0.28f, 0.28f, 0.55f);
    p.panelGrey = Flat("PanelGrey", 0.55f, 0.55f, 0.58f, 0.5f);
    p.tambienXanh = p.OfType("PropGate");
    p.tambienDo = Flat("TambienDo", 0.86f, 0.20f, 0.20f);
    p.tambienXam = Flat("TambienXam", 0.55f, 0.56f, 0.58f);
    p.moneyPanelPositive = p.OfType("MoneyGate");
    p.moneyPanelNegative = Flat("MoneyPanelNegative", 1.f, 0.35f, 0.25f, 0.55f);
    p.damagePanel = Flat("DamagePanel", 0.62f, 0.32f, 0.92f, 0.5f);
    p.damageSign = p.OfType("DamageGate");
    p.frame = Flat("Frame", 0.96f, 0.96f, 0.96f);

    p.wood = Flat("Wood", 0.64f, 0.43f, 0.22f);
    p.woodPlank = Flat("WoodPlank", 0.50f, 0.32f, 0.16f);
    p.chain = Flat("Chain", 0.66f, 0.68f, 0.72f);
    p.padlock = Flat("Padlock", 0.92f, 0.72f, 0.18f);

    p.cash = p.OfType("MoneyPack");
    p.cashBand = Flat("CashBand", 0.96f, 0.92f, 0.72f);

    p.checkpointArch = p.OfType("CheckPoint");
    p.checkpointBanner = Flat("CheckpointBanner", 0.14f, 0.20f, 0.32f);
    p.checkpointCylinder = Flat("CheckpointCylinder", 0.70f, 0.72f, 0.78f);
    p.checkpointIcon = Glow("CheckpointIcon", 1.f, 0.86f, 0.35f);

    // The position in the array is the class: slot 0 shares the registry's CircleTarget paint, and
    // slots 1 to 3 are made here.
    p.circleClasses = {p.OfType("CircleTarget"), Flat("CircleClass1", 0.32f, 0.86f, 0.32f),
                       Flat("CircleClass2", 1.f, 0.60f, 0.12f),
                       Flat("CircleClass3", 0.92f, 0.26f, 0.62f)};
    p.circleStand = Flat("CircleStand", 0.42f, 0.44f, 0.50f);

    p.pedestalStone = p.OfType("Pedestal");
    p.pedestalBase = Flat("PedestalBase", 0.40f, 0.40f, 0.46f);

    p.sawSteel = Flat("SawSteel", 0.80f, 0.82f, 0.87f);
    p.sawHub = p.OfType("Saw");
    p.sawRail = Flat("SawRail", 0.30f, 0.30f, 0.34f);
    p.conveyorRed = p.OfType("ConveyorRed");
    p.conveyorGreen = p.OfType("ConveyorGreen");
    p.conveyorArrow = Glow("ConveyorArrow", 0.97f, 0.97f, 0.92f);
    p.crusherFrame = p.OfType("Crusher");
    p.crusherRoller = Flat("CrusherRoller", 0.30f, 0.31f, 0.34f);
    p.crusherTooth = Flat("CrusherTooth", 0.55f, 0.56f, 0.60f);

    p.finishLight = Flat("FinishLight", 0.97f, 0.97f, 0.97f);
    p.finishDark = Flat("FinishDark", 0.12f, 0.12f, 0.14f);
    p.podium = p.OfType("GunReward");
    p.gunDark = Flat("GunDark", 0.22f, 0.23f, 0.27f);
    p.pickupGlow = p.OfType("DoubleGun");

    p.caseNormal = Flat("CaseNormal", 0.80f, 0.62f, 0.26f);
    p.caseNormal3 = Flat("CaseNormal3", 0.74f, 0.46f, 0.30f);
    p.caseHighlight = Glow("CaseHighlight", 1.f, 0.95f, 0.70f);

    p.bulletDefault = Glow("BulletDefault", 1.f, 0.90f, 0.40f);
    p.decal = Flat("Decal", 0.10f, 0.10f, 0.12f);
    p.dust = Flat("Dust", 0.60f, 0.56f, 0.50f);
    return p;
}

// The result is a reference, so a miss needs an object that outlives the call, hence the static
// null pointer. Callers must check for null before using the paint.
const TrackPalette::Paint& TrackPalette::OfType(std::string_view type) const {
    static const Paint none;
    const auto found = typePaints.find(type);
    return found == typePaints.end() ? none : found->second;
}

// The static is built by the first call alone, so the registry's colours are read once and later
// calls return the same object.
const TrackPalette& TrackPalette::Get() {
    static const TrackPalette palette = Make();
    return palette;
}

}  // namespace content
