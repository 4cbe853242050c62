/*
 * Assembles the things the runner shoots at or walks into, and the finish line, out of primitive
 * parts. A builder makes a root, adds the game component and a collider, hangs the visible parts
 * below, and stores the parts that the component works with in its fields before returning. Local
 * y 0 is the floor and the runner looks from -Z, so labels sit at a smaller z than the face they
 * belong to. The circle target differs in shape: its component is on a scaled ball under an
 * unscaled holder.
 */
#include "content/templates/TargetTemplates.h"

#include <algorithm>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

#include "content/models/GunModelBuilder.h"
#include "content/models/ModelBuilder.h"
#include "content/templates/TrackMeshes.h"
#include "content/templates/TrackPalette.h"
#include "content/templates/WorldLabel.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/track/CheckPoint.h"
#include "game/track/CircleTarget.h"
#include "game/track/MoneyPackTarget.h"
#include "game/track/PedestalTarget.h"
#include "game/weapons/GunReward.h"
#include "game/weapons/TargetDoubleGun.h"

namespace content {

using namespace engine;

namespace {

constexpr glm::vec4 kCyan{0.45f, 0.95f, 1.f, 1.f};
constexpr glm::vec4 kTargetBarBack{0.1f, 0.1f, 0.14f, 0.85f};
constexpr glm::vec4 kTargetBarFill{1.f, 0.86f, 0.25f, 1.f};

// A catalogue gun on show, the player's own model blown up to about 1 long with its barrel
// along local +X and its grip standing on local y 0. A catalogue longer than the models
// repeats them. The player's guns take their cylinder from the gun that turns it; this one
// gets a plain drum in its place.
GameObject& ShownGun(Transform& parent, int gunId, const std::string& name) {
    // Scales the inner model only, so a caller can set the holder's own scale, position and turn
    // without undoing this.
    constexpr float kShowScale = 2.3f;
    static const GunModelBuilder models;
    GameObject& holder = ModelBuilder::Empty(name, &parent);
    Transform& model =
        ModelBuilder::Empty("Model", &holder.GetTransform(), {0.f, 0.38f, 0.f}).GetTransform();
    model.SetLocalScale(glm::vec3(kShowScale));
    // Negative ids become 0 before the remainder is taken, since % would keep the sign and give a
    // negative model. An id equal to kModelCount wraps round to model 0.
    const int id = std::max(gunId, 0) % GunModelBuilder::kModelCount;
    models.Build(id, model);
    const float radius = 0.085f * GunModelBuilder::kCylinderScale;
    const float length = 0.11f * GunModelBuilder::kCylinderScale;
    // The unit cylinder stands along Y, 1 across and 2 high; a quarter turn lays it along X.
    ModelBuilder::Part("Drum", model, Mesh::Cylinder(), TrackPalette::Get().gunDark, glm::vec3(0.f),
                       {radius * 2.f, length * 0.5f, radius * 2.f}, {0.f, 0.f, 90.f});
    return holder;
}

// Circle target: the ball is made of two rings of wedges, and its pieces lie in a space where
// the ball's radius is the component's `radius`, so the bulge and push-out read as designed.
constexpr int kWedgeSectors = 8;
constexpr float kPieceShrink = 0.95f;
// Smaller than the whole ball's 1, so the core is hidden inside it and fills the space behind the
// cracked pieces.
constexpr float kCoreDiameter = 0.85f;
// Serves both as the root's Z scale and as a plain length for the parts, so the collider and the
// model change depth together.
constexpr float kPedestalDepth = 0.6f;
constexpr float kCheckpointWidth = 3.f;
constexpr float kCheckpointHeight = 2.3f;
constexpr int kCheckpointIcons = 4;

GameObject& TargetRoot(const std::string& name, Transform* parent) {
    GameObject& root = GameObject::Create(name, parent);
    root.SetLayer(Layers::Target);
    return root;
}

BoxCollider& Trigger(GameObject& object, const glm::vec3& size, const glm::vec3& center) {
    auto& collider = object.AddComponent<BoxCollider>(size, center);
    collider.isTrigger = true;
    return collider;
}

// A bundle of notes with a paper band round its middle.
void CashBundle(Transform& parent, const glm::vec3& center, float turn) {
    const TrackPalette& paint = TrackPalette::Get();
    Transform& bundle = ModelBuilder::Empty("Bundle", &parent, center).GetTransform();
    bundle.SetLocalEulerAngles({0.f, turn, 0.f});
    ModelBuilder::Box("Notes", bundle, paint.cash, glm::vec3(0.f), {0.44f, 0.1f, 0.24f});
    // The band is 0.004 taller and deeper than the notes and stands out 0.002 on each side; with
    // equal sizes both surfaces would share a plane and flicker.
    ModelBuilder::Box("Band", bundle, paint.cashBand, glm::vec3(0.f), {0.08f, 0.104f, 0.244f});
}

// The revolver cylinder seen from the back: a disc with its five chambers.
GameObject& CylinderEmblem(Transform& parent, const std::string& name, const glm::vec3& center,
                           const std::shared_ptr<Material>& rim) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& emblem = ModelBuilder::Empty(name, &parent, center);
    Transform& at = emblem.GetTransform();
    // A cylinder turned a quarter about X faces the runner with its flat end.
    ModelBuilder::Part("Rim", at, Mesh::Cylinder(), rim, glm::vec3(0.f), {0.5f, 0.02f, 0.5f},
                       {90.f, 0.f, 0.f});
    // Each layer comes nearer the runner than the last: the rim's front is at z -0.02, the face's
    // at -0.03 and the chambers' at -0.035, so none is buried in another.
    ModelBuilder::Part("Face", at, Mesh::Cylinder(), paint.checkpointCylinder, {0.f, 0.f, -0.02f},
                       {0.42f, 0.01f, 0.42f}, {90.f, 0.f, 0.f});
    for (int i = 0; i < 5; ++i) {
        // Chamber 0 is at the top and the rest follow in steps of 72 degrees; chamber 1 lies at
        // about (-0.124, 0.040).
        const float angle = glm::radians(72.f * static_cast<float>(i));
        ModelBuilder::Part("Chamber", at, Mesh::Cylinder(), paint.finishDark,
                           {-0.13f * glm::sin(angle), 0.13f * glm::cos(angle), -0.03f},
                           {0.09f, 0.005f, 0.09f}, {90.f, 0.f, 0.f});
    }
    return emblem;
}

// Stores the whole ball, the core and the cracked ball in the component, and returns the pieces in
// a fixed order: 0 to 7 are the upper wedges by sector, 8 to 15 the lower ones. All start in the
// first class's material. The component's radius must be set and non-zero beforehand, as the
// layout of the pieces divides by it.
std::vector<Ref<Transform>> BuildBall(CircleTarget& target, Transform& ball) {
    const TrackPalette& paint = TrackPalette::Get();
    const std::shared_ptr<Material>& first = paint.circleClasses[0];
    target.wholesomeBall = ModelBuilder::Part("WholesomeBall", ball, Mesh::Sphere(), first,
                                              glm::vec3(0.f), glm::vec3(1.f));
    target.insideObject = ModelBuilder::Part("InsideObject", ball, Mesh::Sphere(), first,
                                             glm::vec3(0.f), glm::vec3(kCoreDiameter));
    GameObject& cracked = ModelBuilder::Empty("CrackedBall", &ball);
    target.crackedBall = cracked;
    Transform& pieces = ModelBuilder::Empty("Pieces", &cracked.GetTransform()).GetTransform();
    // The ball is 1 across here (radius 0.5); the pieces' own space has the component's radius.
    pieces.SetLocalScale(glm::vec3(0.5f / target.radius));
    static const std::vector<TrackMeshes::BallPiece> wedges = [] {
        std::vector<TrackMeshes::BallPiece> made;
        for (const bool upper : {true, false}) {
            for (int sector = 0; sector < kWedgeSectors; ++sector) {
                made.push_back(TrackMeshes::Wedge(sector, kWedgeSectors, upper));
            }
        }
        return made;
    }();
    std::vector<Ref<Transform>> list;
    for (const TrackMeshes::BallPiece& wedge : wedges) {
        // The radius cancels out in the ball's space. With radius 2 a wedge centre 0.55 from the
        // middle is put at 1.1, and the parent's scale of 0.25 brings it to 0.275, which is 0.55
        // of the ball's own radius of 0.5.
        MeshRenderer& piece = ModelBuilder::Part("SpherePiece", pieces, wedge.mesh, first,
                                                 wedge.centre * target.radius,
                                                 glm::vec3(target.radius * kPieceShrink));
        list.emplace_back(piece.GetTransform());
    }
    return list;
}

}  // namespace

MoneyPackTarget& TargetTemplates::BuildMoneyPack(Transform* parent) {
    GameObject& root = TargetRoot("MoneyPackTarget", parent);
    auto& pack = root.AddComponent<MoneyPackTarget>();
    root.AddComponent<BoxCollider>(glm::vec3(0.5f, 0.36f, 0.5f), glm::vec3(0.f, 0.18f, 0.f));
    Transform& model = root.GetTransform();
    // Bundles are 0.1 high, so centres at 0.05, 0.15 and 0.25 stack them in three touching layers,
    // with two bundles in the lowest.
    CashBundle(model, {0.f, 0.05f, -0.1f}, 4.f);
    CashBundle(model, {0.01f, 0.05f, 0.13f}, -6.f);
    CashBundle(model, {-0.01f, 0.15f, 0.01f}, 12.f);
    CashBundle(model, {0.02f, 0.25f, 0.f}, -3.f);
    WorldLabel::Text("Dollar", model, {0.f, 0.2f, -0.26f}, {0.3f, 0.2f}, "$", 0.18f,
                     WorldLabel::white);
    return pack;
}

CheckPoint& TargetTemplates::BuildCheckPoint(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = TargetRoot("CheckPoint", parent);
    auto& checkpoint = root.AddComponent<CheckPoint>();
    Trigger(root, {kCheckpointWidth, kCheckpointHeight, 0.2f},
            {0.f, kCheckpointHeight * 0.5f, 0.f});
    Transform& model = root.GetTransform();
    // A post is 0.14 wide, so pulling its centre in by 0.07 to x 1.43 brings its outer face level
    // with the trigger's edge at 1.5.
    for (const float side : {-1.f, 1.f}) {
        ModelBuilder::Box("Post", model, paint.checkpointArch,
                          {side * (kCheckpointWidth * 0.5f - 0.07f), kCheckpointHeight * 0.5f, 0.f},
                          {0.14f, kCheckpointHeight, 0.14f});
    }
    ModelBuilder::Box("Beam", model, paint.checkpointArch, {0.f, kCheckpointHeight - 0.04f, 0.f},
                      {kCheckpointWidth, 0.16f, 0.14f});
    ModelBuilder::Box("Line", model, paint.checkpointArch, {0.f, 0.004f, 0.f},
                      {kCheckpointWidth, 0.008f, 0.2f});
    ModelBuilder::Box("Banner", model, paint.checkpointBanner, {0.f, 1.86f, 0.f},
                      {2.2f, 0.62f, 0.05f});
    // Both emblems take the same place on the banner, so they must not be active together.
    checkpoint.image5 =
        CylinderEmblem(model, "Image5", {-0.78f, 1.86f, -0.03f}, paint.checkpointCylinder);
    checkpoint.image10 =
        CylinderEmblem(model, "Image10", {-0.78f, 1.86f, -0.03f}, paint.checkpointIcon);
    // One picture at a time; the checkpoint picks which as it starts.
    checkpoint.image10->SetActive(false);
    checkpoint.capacityAddText =
        WorldLabel::Text("CapacityAdd", model, {0.2f, 1.96f, -0.04f}, {1.5f, 0.3f}, "+0 Capacity",
                         0.2f, WorldLabel::white);
    Transform& icons = ModelBuilder::Empty("Bullets", &model, {0.2f, 1.7f, -0.05f}).GetTransform();
    for (int i = 0; i < kCheckpointIcons; ++i) {
        // The four icons are centred on their parent, at x -0.24, -0.08, 0.08 and 0.24. They are
        // listed in that order, so an index in listBullet is also a place along the row.
        MeshRenderer& icon = ModelBuilder::Part(
            "BulletIcon", icons, Mesh::Capsule(), paint.checkpointIcon,
            {(static_cast<float>(i) - (kCheckpointIcons - 1) * 0.5f) * 0.16f, 0.f, 0.f},
            {0.08f, 0.08f, 0.08f});
        icon.GetGameObject().SetActive(false);
        checkpoint.listBullet.emplace_back(icon.GetGameObject());
    }
    return checkpoint;
}

// The component has to be on the ball before BuildBall runs, which reads its radius and fills its
// fields. Callers get the holder back and find the CircleTarget on its child.
GameObject& TargetTemplates::BuildCircleTarget(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& holder = ModelBuilder::Empty("CircleTarget", parent);
    GameObject& ball = TargetRoot("Ball", &holder.GetTransform());
    Transform& at = ball.GetTransform();
    at.SetLocalPosition({0.f, ballHeight, 0.f});
    // The ball's scale is its size, so its near face is where the game puts the fragments.
    at.SetLocalScale(glm::vec3(ballDiameter));
    auto& target = ball.AddComponent<CircleTarget>();
    // A box of 1 in the ball's own space takes on the ball's scale and so spans its diameter of
    // 0.6.
    Trigger(ball, glm::vec3(1.f), glm::vec3(0.f));
    target.listSpherePiece = BuildBall(target, at);
    SetClassCount(target, defaultClassCount);
    // Lengths under this node are plain units again, free of the ball's scale of 0.6. The origin
    // is still the ball's centre, so the floor is at y -ballHeight.
    Transform& world = ModelBuilder::WorldUnits("Stand", at);
    // The free height under the ball, 0.7 - 0.3 = 0.4. The post is centred at y -0.5 and runs from
    // -0.7 on the floor to -0.3, the ball's lowest point.
    const float reach = ballHeight - ballDiameter * 0.5f;
    ModelBuilder::Part("Post", world, Mesh::Cylinder(), paint.circleStand,
                       {0.f, -ballHeight + reach * 0.5f, 0.f}, {0.07f, reach * 0.5f, 0.07f});
    ModelBuilder::Part("Foot", world, Mesh::Cylinder(), paint.circleStand,
                       {0.f, -ballHeight + 0.02f, 0.f}, {0.3f, 0.02f, 0.3f});
    target.propCountText = WorldLabel::Text("PropCount", world, {0.f, 0.f, -0.32f}, {0.56f, 0.3f},
                                            "120", 0.22f, WorldLabel::white);
    const WorldLabel::Bar bar = WorldLabel::FillBar("ProcessBar", world, {0.f, 0.4f, 0.f},
                                                    {0.56f, 0.07f}, kTargetBarBack, kTargetBarFill);
    target.bar = bar.bar;
    target.processBar = bar.fill;
    return holder;
}

// Replaces the whole list, so it can be called again after the build to override the default. A
// count of 0 or less gives one class, and a count above the palette's size gives them all. The
// palette must hold at least one class, because std::clamp is undefined when its upper bound is
// below the lower.
void TargetTemplates::SetClassCount(CircleTarget& target, int count) {
    const auto& classes = TrackPalette::Get().circleClasses;
    const auto used =
        static_cast<std::size_t>(std::clamp(count, 1, static_cast<int>(classes.size())));
    target.material.assign(classes.begin(), classes.begin() + static_cast<std::ptrdiff_t>(used));
}

PedestalTarget& TargetTemplates::BuildPedestal(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = TargetRoot("PedestalTarget", parent);
    // Its depth in the Z scale puts the hit effects on its front face.
    root.GetTransform().SetLocalScale({1.f, 1.f, kPedestalDepth});
    auto& pedestal = root.AddComponent<PedestalTarget>();
    // The depth of 1 becomes 0.6 through the root's Z scale, while width and height are taken as
    // they are.
    root.AddComponent<BoxCollider>(glm::vec3(1.f, 1.15f, 1.f), glm::vec3(0.f, 0.575f, 0.f));
    Transform& model = ModelBuilder::WorldUnits("Model", root.GetTransform());
    ModelBuilder::Box("Plinth", model, paint.pedestalBase, {0.f, 0.07f, 0.f},
                      {1.f, 0.14f, kPedestalDepth});
    // The parts stack without gaps: plinth from 0 to 0.14, block to 1.14, cap to 1.2.
    ModelBuilder::Box("Block", model, paint.pedestalStone, {0.f, 0.64f, 0.f},
                      {0.9f, 1.f, kPedestalDepth - 0.1f});
    ModelBuilder::Box("Cap", model, paint.pedestalBase, {0.f, 1.17f, 0.f},
                      {0.96f, 0.06f, kPedestalDepth - 0.04f});
    // The z comes to -0.26, which is 0.01 ahead of the block's front at -0.25 but behind the
    // plinth's edge at -0.3.
    pedestal.countText =
        WorldLabel::Text("Count", model, {0.f, 0.66f, -kPedestalDepth * 0.5f + 0.04f},
                         {0.84f, 0.5f}, "5", 0.42f, WorldLabel::white);
    return pedestal;
}

TargetDoubleGun& TargetTemplates::BuildDoubleGun(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = TargetRoot("TargetDoubleGun", parent);
    auto& pickup = root.AddComponent<TargetDoubleGun>();
    // Low, so that shots fly over it to what stands behind; the runner still walks into it.
    Trigger(root, {0.6f, 0.6f, 0.6f}, {0.f, 0.3f, 0.f});
    Transform& model = root.GetTransform();
    ModelBuilder::Part("Pad", model, Mesh::Cylinder(), paint.pickupGlow, {0.f, 0.02f, 0.f},
                       {0.6f, 0.02f, 0.6f});
    for (const float side : {-1.f, 1.f}) {
        // Both guns are model 0. One sits at y 0.4 tilted by -12 degrees and the other at y 0.22
        // tilted by 12, so the pair is staggered and neither hides the other completely.
        Transform& gun = ShownGun(model, 0, "Gun").GetTransform();
        gun.SetLocalPosition({side * 0.05f, 0.22f + (side > 0.f ? 0.f : 0.18f), 0.f});
        gun.SetLocalScale(glm::vec3(0.42f));
        gun.SetLocalEulerAngles({0.f, 0.f, side * 12.f});
    }
    WorldLabel::Text("Double", model, {0.f, 0.86f, -0.05f}, {0.5f, 0.3f}, "x2", 0.26f, kCyan);
    return pickup;
}

GunReward& TargetTemplates::BuildGunReward(Transform* parent, int gunCount) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = GameObject::Create("GunReward", parent);
    auto& reward = root.AddComponent<GunReward>();
    Trigger(root, {3.f, 2.f, 1.f}, {0.f, 1.f, 0.f});
    Transform& model = root.GetTransform();
    // A chequered line across the track, four rows of squares.
    constexpr int kColumns = 12;
    constexpr int kRows = 4;
    // A square is 3 / 12 = 0.25, so centres run from -1.375 to 1.375 in x and from -0.375 to 0.375
    // in z. Four rows fill the trigger's depth of 1; another number of rows needs another offset
    // than 0.5 to stay centred.
    const float square = 3.f / kColumns;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            ModelBuilder::Box("Square", model,
                              (row + column) % 2 == 0 ? paint.finishLight : paint.finishDark,
                              {(static_cast<float>(column) + 0.5f) * square - 1.5f, 0.004f,
                               (static_cast<float>(row) + 0.5f) * square - 0.5f},
                              {square, 0.008f, square});
        }
    }
    ModelBuilder::Box("Podium", model, paint.podium, {0.f, 0.2f, 0.1f}, {1.f, 0.4f, 0.6f});
    for (const float side : {-1.f, 1.f}) {
        ModelBuilder::Box("Post", model, paint.finishDark, {side * 1.43f, 1.2f, 0.3f},
                          {0.12f, 2.4f, 0.12f});
    }
    ModelBuilder::Box("Banner", model, paint.finishDark, {0.f, 2.2f, 0.3f}, {2.9f, 0.4f, 0.05f});
    WorldLabel::Text("Finish", model, {0.f, 2.2f, 0.27f}, {2.8f, 0.36f}, "FINISH", 0.3f,
                     WorldLabel::white);
    // The guns hover over the podium, larger than life, their barrels pointing across.
    Transform& stand = ModelBuilder::Empty("Guns", &model, {-0.1f, 0.42f, 0.1f}).GetTransform();
    stand.SetLocalScale(glm::vec3(1.3f));
    // Makes sure listGun gets at least one entry, even for an empty catalogue.
    if (gunCount < 1) {
        Log::Warning("TrackTemplates: the gun reward got " + std::to_string(gunCount) +
                     " guns to show; it shows one");
        gunCount = 1;
    }
    // Guns are added in id order, so an index in listGun equals the catalogue id; leaving one out
    // would shift those after it. They all stand in the same place, so each is hidden as soon as
    // it is made.
    for (int id = 0; id < gunCount; ++id) {
        GameObject& gun = ShownGun(stand, id, "Gun" + std::to_string(id));
        gun.SetActive(false);
        reward.listGun.emplace_back(gun);
    }
    return reward;
}

}  // namespace content
