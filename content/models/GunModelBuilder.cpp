/*
 * Builds gun models out of boxes and rods listed in tables. The constructor merges each recipe's
 * parts with the shared frame into one mesh per paint, and keeps meshes, materials and barrel
 * measurements in a Look whose index is the gun id. The constructor that takes skins runs the
 * plain one first, then swaps skin materials in. Build only reads the stored looks: it creates the
 * objects of one gun, hands them the shared meshes and fills in the GunBody's references.
 */
#include "content/models/GunModelBuilder.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/trigonometric.hpp>
#include <string>

#include "content/models/ModelBuilder.h"
#include "content/models/ShapeMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SkinData.h"
#include "game/weapons/GunBody.h"

namespace content {

using namespace engine;

namespace {

// Paints of a model: the shell is the part that takes the skin; the rest keeps its colour.
enum class PartTone { Shell, Dark, Wood, Metal };
// Must equal the number of PartTone values, since a tone cast to an integer indexes arrays of this
// size. Shell must stay 0, because Build puts index 0 on the root and loops over the rest from 1.
constexpr int kToneCount = 4;

enum class PartShape { Box, RodX };

// A box (size) or a rod along X (size.x its length, size.y its radius), tilted about Z.
struct ModelPart {
    PartTone tone;
    PartShape shape;
    glm::vec3 center;
    glm::vec3 size;
    // Used for boxes only; Add drops it for a rod.
    float tiltDegrees = 0.f;
};

// The muzzle of the chamber's own cartridge and the two extra barrels, mirrored across the
// main one, that slide forward into place as the cylinder takes its child cartridges.
struct Barrels {
    // In the model's own space. The pistol's x of 0.232 lies just past its barrel rod, which ends
    // at 0.222 + 0.016 / 2 = 0.23.
    glm::vec3 muzzle;
    // Distance from the middle plane: one extra barrel goes to +sideZ, the other to -sideZ.
    float sideZ;
    float sideY;
    // Also sets the travel, as a barrel starts 0.8 of this length behind its end place.
    float sideLength;
    float sideRadius;
    // Centre of an extra barrel once slid in.
    float sideEndX;
};

// One gun's recipe. Its position in the list from Specs is the gun id, and its name starts the
// names of its meshes and plain material.
struct ModelSpec {
    const char* name;
    // Shell colour without a skin, as 0xRRGGBB.
    std::uint32_t plain;
    std::vector<ModelPart> parts;
    Barrels barrels;
};

constexpr float kBarrelY = GunModelBuilder::kBarrelY;

// The cylinder's frame that every model shares: a strap under the cylinder, a block in front
// that holds the barrel, a low block behind (so the chambers' backs, where their damage is
// written, stay in view), trigger, guard and hammer. The grip, each model's own, comes down
// from behind the cylinder; stocks run back above the forearm.
const std::vector<ModelPart>& FrameParts() {
    // Built on the first call and then kept, so the returned reference stays valid for later
    // callers.
    static const std::vector<ModelPart> parts = {
        {PartTone::Shell, PartShape::Box, {0.f, -0.098f, 0.f}, {0.17f, 0.02f, 0.04f}},
        {PartTone::Shell, PartShape::Box, {0.075f, -0.01f, 0.f}, {0.03f, 0.2f, 0.046f}},
        {PartTone::Shell, PartShape::Box, {-0.075f, -0.07f, 0.f}, {0.03f, 0.08f, 0.046f}},
        {PartTone::Dark, PartShape::Box, {-0.02f, -0.135f, 0.f}, {0.06f, 0.008f, 0.014f}},
        {PartTone::Dark, PartShape::Box, {0.008f, -0.12f, 0.f}, {0.008f, 0.03f, 0.014f}},
        {PartTone::Dark, PartShape::Box, {-0.025f, -0.117f, 0.f}, {0.008f, 0.026f, 0.008f}, 15.f},
        {PartTone::Dark, PartShape::Box, {-0.095f, -0.022f, 0.f}, {0.026f, 0.02f, 0.018f}, -30.f},
    };
    return parts;
}

// The box's centre is at y -0.085 - 0.01 = -0.095, a little below the grip point given to the
// hand. Only paint and width vary between models; moving one model's grip would part it from the
// hand.
ModelPart Grip(PartTone tone, float width = 0.045f) {
    return {tone,
            PartShape::Box,
            {GunModelBuilder::kGripX, GunModelBuilder::kGripY - 0.01f, 0.f},
            {width, 0.11f, 0.042f},
            -15.f};
}

// Six barrels round the rotary gun's axis.
constexpr float kRotaryRing = 0.035f;
// Barrels sit 60 degrees apart in the YZ plane, starting at the top. With the axis at 0.045,
// barrel 0 is at y 0.08 and barrel 3, opposite, at y 0.01. Each runs from x 0.17 to 0.43, so the
// muzzle at 0.44 is just in front.
std::vector<ModelPart> RotaryBarrels(float axisY) {
    std::vector<ModelPart> parts;
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::radians(60.f * static_cast<float>(i));
        parts.push_back(
            {PartTone::Dark,
             PartShape::RodX,
             {0.3f, axisY + kRotaryRing * std::cos(angle), kRotaryRing * std::sin(angle)},
             {0.26f, 0.012f, 0.f}});
    }
    return parts;
}

// The order of the entries is a contract: the pistol is id 0 and the rotary gun id 5, and these
// indexes are compared with SkinData's gunId. Inserting or moving an entry shifts the ids.
std::vector<ModelSpec> Specs() {
    constexpr float y = kBarrelY;
    // The muzzle adds the ring's radius to this height so that it lands on the top barrel: 0.06 -
    // 0.015 + 0.035 = 0.08.
    constexpr float rotaryAxis = y - 0.015f;
    std::vector<ModelSpec> specs = {
        {"Pistol",
         0x5A6470,
         {
             {PartTone::Shell, PartShape::Box, {0.15f, y + 0.007f, 0.f}, {0.13f, 0.075f, 0.06f}},
             {PartTone::Shell, PartShape::Box, {0.13f, y - 0.035f, 0.f}, {0.09f, 0.045f, 0.054f}},
             {PartTone::Dark, PartShape::RodX, {0.222f, y, 0.f}, {0.016f, 0.0165f, 0.0f}},
             {PartTone::Dark, PartShape::Box, {0.205f, y + 0.05f, 0.f}, {0.012f, 0.018f, 0.012f}},
             Grip(PartTone::Dark),
         },
         {{0.232f, y, 0.f}, 0.048f, y, 0.11f, 0.0135f, 0.16f}},
        {"Revolver",
         0xB8BEC6,
         {
             {PartTone::Shell, PartShape::RodX, {0.2f, y, 0.f}, {0.22f, 0.0255f, 0.0f}},
             {PartTone::Shell, PartShape::Box, {0.2f, y + 0.028f, 0.f}, {0.22f, 0.015f, 0.018f}},
             {PartTone::Shell, PartShape::RodX, {0.15f, y - 0.038f, 0.f}, {0.12f, 0.0135f, 0.0f}},
             {PartTone::Dark, PartShape::Box, {0.3f, y + 0.04f, 0.f}, {0.012f, 0.018f, 0.009f}},
             Grip(PartTone::Wood, 0.052f),
         },
         {{0.315f, y, 0.f}, 0.048f, y, 0.18f, 0.015f, 0.21f}},
        {"SubmachineGun",
         0xB59B6A,
         {
             {PartTone::Shell, PartShape::Box, {0.155f, y - 0.005f, 0.f}, {0.13f, 0.1125f, 0.066f}},
             {PartTone::Dark, PartShape::RodX, {0.25f, y, 0.f}, {0.06f, 0.015f, 0.0f}},
             {PartTone::Dark, PartShape::Box, {0.14f, -0.06f, 0.f}, {0.035f, 0.195f, 0.045f}, 8.f},
             {PartTone::Dark, PartShape::RodX, {-0.17f, -0.005f, 0.f}, {0.16f, 0.0105f, 0.0f}},
             {PartTone::Dark, PartShape::RodX, {-0.17f, -0.04f, 0.f}, {0.16f, 0.0105f, 0.0f}},
             {PartTone::Dark, PartShape::Box, {-0.255f, -0.022f, 0.f}, {0.012f, 0.09f, 0.06f}},
             Grip(PartTone::Dark),
         },
         {{0.283f, y, 0.f}, 0.05f, y, 0.1f, 0.0135f, 0.21f}},
        {"Shotgun",
         0x3E424B,
         {
             {PartTone::Shell, PartShape::RodX, {0.25f, y, 0.f}, {0.32f, 0.0315f, 0.0f}},
             {PartTone::Shell, PartShape::RodX, {0.22f, y - 0.052f, 0.f}, {0.26f, 0.021f, 0.0f}},
             {PartTone::Wood, PartShape::Box, {0.24f, y - 0.052f, 0.f}, {0.11f, 0.057f, 0.057f}},
             {PartTone::Wood, PartShape::Box, {-0.2f, -0.02f, 0.f}, {0.2f, 0.07f, 0.06f}},
             {PartTone::Metal, PartShape::Box, {0.4f, y + 0.036f, 0.f}, {0.008f, 0.012f, 0.012f}},
             Grip(PartTone::Wood),
         },
         {{0.415f, y, 0.f}, 0.055f, y, 0.26f, 0.018f, 0.26f}},
        {"Rifle",
         0x3F6B45,
         {
             {PartTone::Shell, PartShape::Box, {0.19f, y - 0.007f, 0.f}, {0.2f, 0.075f, 0.06f}},
             {PartTone::Shell, PartShape::Box, {-0.22f, -0.02f, 0.f}, {0.24f, 0.075f, 0.054f}},
             {PartTone::Dark, PartShape::RodX, {0.39f, y, 0.f}, {0.2f, 0.0135f, 0.0f}},
             {PartTone::Dark, PartShape::Box, {0.5f, y, 0.f}, {0.03f, 0.033f, 0.033f}},
             {PartTone::Dark, PartShape::RodX, {0.19f, y + 0.065f, 0.f}, {0.17f, 0.027f, 0.0f}},
             {PartTone::Dark, PartShape::Box, {0.14f, y + 0.035f, 0.f}, {0.012f, 0.045f, 0.018f}},
             {PartTone::Dark, PartShape::Box, {0.24f, y + 0.035f, 0.f}, {0.012f, 0.045f, 0.018f}},
             {PartTone::Metal, PartShape::RodX, {0.276f, y + 0.065f, 0.f}, {0.004f, 0.0225f, 0.0f}},
             {PartTone::Dark, PartShape::Box, {0.12f, -0.055f, 0.f}, {0.035f, 0.15f, 0.042f}, 12.f},
             Grip(PartTone::Dark),
         },
         {{0.518f, y, 0.f}, 0.045f, y, 0.3f, 0.012f, 0.34f}},
        {"RotaryGun",
         0xD9822B,
         {
             {PartTone::Shell, PartShape::RodX, {0.13f, rotaryAxis, 0.f}, {0.08f, 0.087f, 0.0f}},
             {PartTone::Shell,
              PartShape::Box,
              {0.13f, rotaryAxis + 0.115f, 0.f},
              {0.07f, 0.018f, 0.03f}},
             {PartTone::Shell,
              PartShape::Box,
              {0.105f, rotaryAxis + 0.1f, 0.f},
              {0.01f, 0.045f, 0.0225f}},
             {PartTone::Shell,
              PartShape::Box,
              {0.155f, rotaryAxis + 0.1f, 0.f},
              {0.01f, 0.045f, 0.0225f}},
             {PartTone::Metal, PartShape::RodX, {0.2f, rotaryAxis, 0.f}, {0.014f, 0.063f, 0.0f}},
             {PartTone::Metal, PartShape::RodX, {0.36f, rotaryAxis, 0.f}, {0.014f, 0.063f, 0.0f}},
             Grip(PartTone::Dark),
         },
         {{0.44f, rotaryAxis + kRotaryRing, 0.f}, 0.105f, rotaryAxis, 0.2f, 0.015f, 0.3f}},
    };
    // The ring goes to whichever entry is last, so the rotary gun has to stay at the end; an entry
    // placed after it would receive the barrels instead.
    for (const ModelPart& barrel : RotaryBarrels(rotaryAxis)) {
        specs.back().parts.push_back(barrel);
    }
    return specs;
}

// Appends one part to a mesh that may already hold others. A rod reads size.x and size.y and
// ignores size.z, which is why the tables leave it at 0.
void Add(ShapeMesh& mesh, const ModelPart& part) {
    if (part.shape == PartShape::RodX) {
        mesh.Rod(part.center, {1.f, 0.f, 0.f}, part.size.x, part.size.y);
    } else {
        mesh.Box(part.center, part.size, {0.f, 0.f, part.tiltDegrees});
    }
}

}  // namespace

// What all guns of one id have in common, made once by the constructor and only read by Build.
struct GunModelBuilder::Look {
    std::string name;
    std::shared_ptr<Material> plain;
    // Points at the plain material until a skin is found; the two pointers being equal is how the
    // constructor tells that none was.
    std::shared_ptr<Material> skin;
    // By tone; null where the model has no part of that tone.
    std::array<std::shared_ptr<const Mesh>, kToneCount> meshes;
    // Centred on its own origin, so a barrel is placed by moving its object. The tone meshes
    // differ: their parts carry their places in the vertices.
    std::shared_ptr<const Mesh> sideBarrel;
    Barrels barrels;
};

// Sorts each gun's parts into one ShapeMesh per tone, the frame's first and then its own. Each
// look gets at least a shell and a dark mesh, since the frame has both; wood and metal exist only
// where the recipe lists them.
GunModelBuilder::GunModelBuilder()
    : dark(ModelBuilder::Paint("GunDark", 0x24272D)),
      wood(ModelBuilder::Paint("GunWood", 0x8A5A2E)),
      metal(ModelBuilder::Paint("GunMetal", 0xC9CED6)),
      brass(ModelBuilder::Paint("GunBrass", 0xE3B341)) {
    const std::vector<ModelSpec> specs = Specs();
    for (int id = 0; id < static_cast<int>(specs.size()); ++id) {
        const ModelSpec& recipe = specs[static_cast<std::size_t>(id)];
        Look look;
        look.name = recipe.name;
        look.plain = ModelBuilder::Paint(std::string(recipe.name) + "Plain", recipe.plain);
        look.skin = look.plain;
        std::array<ShapeMesh, kToneCount> byTone;
        // The braces start each flag at false. A tone that stays false is not built and its mesh
        // pointer remains null, which Build tests for.
        std::array<bool, kToneCount> used{};
        const auto add = [&](const ModelPart& part) {
            const auto tone = static_cast<std::size_t>(part.tone);
            Add(byTone[tone], part);
            used[tone] = true;
        };
        for (const ModelPart& part : FrameParts()) {
            add(part);
        }
        for (const ModelPart& part : recipe.parts) {
            add(part);
        }
        for (std::size_t tone = 0; tone < byTone.size(); ++tone) {
            if (used[tone]) {
                // The tone's number ends the name: the pistol's shell is "PistolMesh0" and its
                // dark parts "PistolMesh1".
                look.meshes[tone] = byTone[tone].Build(look.name + "Mesh" + std::to_string(tone));
            }
        }
        look.barrels = recipe.barrels;
        // Rod returns a reference to the temporary ShapeMesh, which lives until the end of this
        // statement, so the chain must finish with Build here.
        look.sideBarrel = ShapeMesh()
                              .Rod(glm::vec3(0.f), {1.f, 0.f, 0.f}, recipe.barrels.sideLength,
                                   recipe.barrels.sideRadius)
                              .Build(look.name + "SideBarrel");
        looks.push_back(std::move(look));
    }
}

// Delegating to the plain constructor means looks is already filled when this body runs, with skin
// equal to plain in each entry.
GunModelBuilder::GunModelBuilder(const std::vector<SkinData>& skins) : GunModelBuilder() {
    for (int id = 0; id < static_cast<int>(looks.size()); ++id) {
        Look& look = looks[static_cast<std::size_t>(id)];
        for (const SkinData& skin : skins) {
            // The first skin with this id and a material wins. An entry without a material is
            // passed over, so a later one for the same gun can still count.
            if (skin.gunId == id && skin.material) {
                look.skin = skin.material;
                break;
            }
        }
        if (look.skin == look.plain) {
            Log::Warning("GunModelBuilder: no skin for gun " + std::to_string(id) +
                         "; its skin shows the plain look");
        }
    }
}

// Look is complete only in this source file, and destroying the vector needs the full type, so the
// destructor cannot be defaulted in the header.
GunModelBuilder::~GunModelBuilder() = default;

// An id past the last look makes at() throw std::out_of_range; a negative id turns into a huge
// unsigned index and throws too. This happens before an object is created, so nothing is left half
// built.
GunBody& GunModelBuilder::Build(int gunId, Transform& gun) const {
    const Look& look = looks.at(static_cast<std::size_t>(gunId));
    GameObject& root = GameObject::Create(look.name, &gun);
    // The shell is drawn by the root itself, next to the GunBody. Its mesh is not null, because
    // the frame has shell parts.
    root.AddComponent<MeshRenderer>(look.meshes[static_cast<std::size_t>(PartTone::Shell)],
                                    look.plain);
    GunBody& body = root.AddComponent<GunBody>();
    // Index 0 is the plain look and 1 the skin; for a gun without a skin both are the same
    // material.
    body.listMaterial = {look.plain, look.skin};
    Transform* self = &root.GetTransform();
    // Both arrays follow PartTone's order. Index 0 is not read, as the shell is already on the
    // root.
    const std::array<std::shared_ptr<Material>, kToneCount> paints{nullptr, dark, wood, metal};
    const std::array<const char*, kToneCount> names{"", "Fittings", "Wood", "Trim"};
    for (std::size_t tone = 1; tone < look.meshes.size(); ++tone) {
        if (look.meshes[tone]) {
            // The child sits at the gun's origin because the part offsets are already in the mesh.
            ModelBuilder::Part(names[tone], *self, look.meshes[tone], paints[tone], glm::vec3(0.f));
        }
    }

    const Barrels& barrels = look.barrels;
    body.spawnPoint = ModelBuilder::Point("SpawnPoint", self, barrels.muzzle);
    // A barrel starts most of its length back, inside the frame, and slides out to its place.
    const float slide = barrels.sideLength * 0.8f;
    // Makes one extra barrel and writes its four transforms to the given references. The barrel is
    // left at its end place, inactive.
    const auto sideBarrel = [&](const std::string& name, float z, Ref<Transform>& barrel,
                                Ref<Transform>& start, Ref<Transform>& end,
                                Ref<Transform>& muzzle) {
        const glm::vec3 place{barrels.sideEndX, barrels.sideY, z};
        GameObject& model =
            ModelBuilder::Part(name, *self, look.sideBarrel, brass, place).GetGameObject();
        barrel = model.GetTransform();
        // A child of the barrel, so it travels along with it, 0.01 past the front end: for the
        // pistol 0.055 + 0.01 = 0.065 from the barrel's centre.
        muzzle = ModelBuilder::Point(name + "Muzzle", &model.GetTransform(),
                                     {barrels.sideLength * 0.5f + 0.01f, 0.f, 0.f});
        // Both travel ends hang on the gun and not on the barrel, so they stay put while it moves.
        // The pistol's slide is 0.11 * 0.8 = 0.088, which takes the barrel from x 0.072 to 0.16.
        start = ModelBuilder::Point(name + "Start", self, place - glm::vec3(slide, 0.f, 0.f));
        end = ModelBuilder::Point(name + "End", self, place);
        model.SetActive(false);
    };
    sideBarrel("nong2", barrels.sideZ, body.nong2, body.nong2Start, body.nong2End,
               body.spawnPointChildren1);
    sideBarrel("nong3", -barrels.sideZ, body.nong3, body.nong3Start, body.nong3End,
               body.spawnPointChildren2);
    return body;
}

}  // namespace content
