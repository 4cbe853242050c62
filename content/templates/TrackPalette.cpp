/*
 * Makes the one set of materials that track recipes paint their parts with. Two small helpers turn
 * a name and colour numbers into a material, and one function fills the whole struct with their
 * results. The first request runs that function and keeps the result in a function-local static,
 * so later requests hand back the same materials. Users share those materials through pointers, so
 * a colour edited here shows on everything painted with it.
 */
#include "content/templates/TrackPalette.h"

#include <glm/vec4.hpp>
#include <string>

#include "engine/render/Material.h"

namespace content {

namespace {

TrackPalette::Paint Flat(const char* name, float r, float g, float b, float a = 1.f) {
    return std::make_shared<engine::Material>(std::string("Track/") + name, glm::vec4(r, g, b, a));
}

// Differs from Flat in passing true as the material's last constructor argument, which Flat leaves
// at its default. It takes no alpha, so these paints are fixed at 1.
TrackPalette::Paint Glow(const char* name, float r, float g, float b) {
    return std::make_shared<engine::Material>(std::string("Track/") + name, glm::vec4(r, g, b, 1.f),
                                              true);
}

// A Paint declared in the struct but not assigned here stays a null pointer, and the compiler
// won't complain. Give each new field its line here as well.
TrackPalette Make() {
    TrackPalette p;
    p.groundLight = Flat("GroundLight", 0.83f, 0.80f, 0.72f);
    p.groundDark = Flat("GroundDark", 0.76f, 0.73f, 0.65f);
    p.wall = Flat("Wall", 0.36f, 0.44f, 0.66f);
    p.surroundings = Flat("Surroundings", 0.45f, 0.68f, 0.42f);
    p.lane = Flat("Lane", 0.30f, 0.32f, 0.38f);
    p.laneRail = Flat("LaneRail", 0.52f, 0.54f, 0.60f);
    p.belt = Flat("Belt", 0.18f, 0.20f, 0.24f);
    p.beltArrow = Glow("BeltArrow", 0.98f, 0.84f, 0.30f);

    p.panelPositive = Flat("PanelPositive", 0.25f, 0.58f, 1.f, 0.55f);
    p.panelNegative = Flat("PanelNegative", 1.f, 0.28f, 0.28f, 0.55f);
    p.panelGrey = Flat("PanelGrey", 0.55f, 0.55f, 0.58f, 0.5f);
    // The sign boards leave alpha out and so come out opaque, unlike the panels above.
    p.tambienXanh = Flat("TambienXanh", 0.20f, 0.72f, 0.32f);
    p.tambienDo = Flat("TambienDo", 0.86f, 0.20f, 0.20f);
    p.tambienXam = Flat("TambienXam", 0.55f, 0.56f, 0.58f);
    p.moneyPanelPositive = Flat("MoneyPanelPositive", 0.96f, 0.64f, 0.10f, 0.6f);
    p.moneyPanelNegative = Flat("MoneyPanelNegative", 1.f, 0.35f, 0.25f, 0.55f);
    p.damagePanel = Flat("DamagePanel", 0.62f, 0.32f, 0.92f, 0.5f);
    p.damageSign = Flat("DamageSign", 0.40f, 0.18f, 0.62f);
    p.frame = Flat("Frame", 0.96f, 0.96f, 0.96f);

    p.wood = Flat("Wood", 0.64f, 0.43f, 0.22f);
    p.woodPlank = Flat("WoodPlank", 0.50f, 0.32f, 0.16f);
    p.chain = Flat("Chain", 0.66f, 0.68f, 0.72f);
    p.padlock = Flat("Padlock", 0.92f, 0.72f, 0.18f);

    p.cash = Flat("Cash", 0.32f, 0.66f, 0.32f);
    p.cashBand = Flat("CashBand", 0.96f, 0.92f, 0.72f);

    p.checkpointArch = Flat("CheckpointArch", 0.98f, 0.60f, 0.16f);
    p.checkpointBanner = Flat("CheckpointBanner", 0.14f, 0.20f, 0.32f);
    p.checkpointCylinder = Flat("CheckpointCylinder", 0.70f, 0.72f, 0.78f);
    p.checkpointIcon = Glow("CheckpointIcon", 1.f, 0.86f, 0.35f);

    // Position in the list is the class index, so reordering recolours the classes. With fewer
    // than four entries the last ones would be null pointers; with more, the code wouldn't
    // compile.
    p.circleClasses = {
        Flat("CircleClass0", 0.20f, 0.60f, 1.f), Flat("CircleClass1", 0.32f, 0.86f, 0.32f),
        Flat("CircleClass2", 1.f, 0.60f, 0.12f), Flat("CircleClass3", 0.92f, 0.26f, 0.62f)};
    p.circleStand = Flat("CircleStand", 0.42f, 0.44f, 0.50f);

    p.pedestalStone = Flat("PedestalStone", 0.58f, 0.58f, 0.64f);
    p.pedestalBase = Flat("PedestalBase", 0.40f, 0.40f, 0.46f);

    p.sawSteel = Flat("SawSteel", 0.80f, 0.82f, 0.87f);
    p.sawHub = Flat("SawHub", 0.86f, 0.20f, 0.20f);
    p.sawRail = Flat("SawRail", 0.30f, 0.30f, 0.34f);
    p.conveyorRed = Flat("ConveyorRed", 0.82f, 0.22f, 0.20f);
    p.conveyorGreen = Flat("ConveyorGreen", 0.20f, 0.70f, 0.30f);
    p.conveyorArrow = Glow("ConveyorArrow", 0.97f, 0.97f, 0.92f);
    p.crusherFrame = Flat("CrusherFrame", 0.96f, 0.80f, 0.10f);
    p.crusherRoller = Flat("CrusherRoller", 0.30f, 0.31f, 0.34f);
    p.crusherTooth = Flat("CrusherTooth", 0.55f, 0.56f, 0.60f);

    p.finishLight = Flat("FinishLight", 0.97f, 0.97f, 0.97f);
    p.finishDark = Flat("FinishDark", 0.12f, 0.12f, 0.14f);
    p.podium = Flat("Podium", 0.95f, 0.76f, 0.20f);
    p.gunDark = Flat("GunDark", 0.22f, 0.23f, 0.27f);
    p.pickupGlow = Glow("PickupGlow", 0.35f, 0.95f, 1.f);

    p.caseNormal = Flat("CaseNormal", 0.80f, 0.62f, 0.26f);
    p.caseNormal3 = Flat("CaseNormal3", 0.74f, 0.46f, 0.30f);
    p.caseHighlight = Glow("CaseHighlight", 1.f, 0.95f, 0.70f);

    p.bulletDefault = Glow("BulletDefault", 1.f, 0.90f, 0.40f);
    p.decal = Flat("Decal", 0.10f, 0.10f, 0.12f);
    p.dust = Flat("Dust", 0.60f, 0.56f, 0.50f);
    return p;
}

}  // namespace

// C++ runs the static's initialiser once, even if several threads arrive together. The const
// covers the pointers only: the materials behind them can still be altered, and everything sharing
// them would change.
const TrackPalette& TrackPalette::Get() {
    static const TrackPalette palette = Make();
    return palette;
}

}  // namespace content
