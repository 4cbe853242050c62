/*
 * Assembles three kinds of gate from the same pieces: a trigger frame with posts, a panel, a sign,
 * value text and the wood and chain blocks. A public builder makes the frame, adds the game
 * component to its root, then hangs the visible parts under the model holder and stores them in
 * the component's fields. The prop and money gates also receive sets of materials through
 * WireSign, while the damage gate gets bullet icons and a progress bar instead. Parts meant to be
 * seen in front have a lower Z.
 */
#include "content/templates/GateTemplates.h"

#include <string>

#include "content/models/ModelBuilder.h"
#include "content/templates/TrackMeshes.h"
#include "content/templates/TrackPalette.h"
#include "content/templates/WorldLabel.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/track/BulletDameTarget.h"
#include "game/track/MoneyTarget.h"
#include "game/track/PropTarget.h"

namespace content {

using namespace engine;

namespace {

constexpr float kHeight = 1.8f;
// The post's outer side is at 0.46 + 0.04 = 0.5, flush with the gate's width of 1.
constexpr float kPostX = 0.46f;
constexpr glm::vec3 kPostSize{0.08f, 1.72f, 0.12f};
// The panel fills the frame from just above the ground to the sign.
constexpr glm::vec3 kPanelCenter{0.f, 0.74f, 0.03f};
constexpr glm::vec3 kPanelSize{0.84f, 1.18f, 0.04f};
// The board spans 1.35 to 1.69 in height, so it starts just over the panel's top at 1.33.
constexpr glm::vec3 kSignCenter{0.f, 1.52f, 0.f};
constexpr glm::vec3 kSignSize{1.f, 0.34f, 0.08f};
// The value sits in the upper half of the panel, above where a block goes.
constexpr float kValueY = 1.04f;
constexpr float kValueHeight = 0.34f;
constexpr float kTitleHeight = 0.16f;
// Clear of the posts, so a sign and its first and last characters always show.
constexpr float kValueWidth = kPanelSize.x - 0.08f;
// Blocks cover the lower half of the panel.
constexpr float kBlockY = 0.48f;
// Spans 0.16 to 0.80 in height, which stays under the value's text box, starting at 0.84.
constexpr float kBlockHeight = 0.64f;
// The panel's near face is at Z 0.01, so text placed here floats 0.02 in front of it.
constexpr float kFrontZ = -0.01f;
constexpr int kChainLinks = 11;
constexpr float kLinkSpacing = 0.095f;
constexpr float kChainTilt = 52.f;
constexpr glm::vec4 kGateInk{0.1f, 0.08f, 0.06f, 1.f};
constexpr glm::vec4 kFaded{0.86f, 0.84f, 0.94f, 1.f};
constexpr glm::vec4 kGateBarBack{0.12f, 0.10f, 0.18f, 0.9f};
constexpr glm::vec4 kGateBarFill{1.f, 0.62f, 0.12f, 1.f};
// The bullet icons of a damage gate: four in a row, moved along it by the gate.
constexpr int kDamageIcons = 4;
constexpr float kIconRowY = 0.6f;
constexpr float kIconWidth = 0.14f;

struct Frame {
    GameObject& root;
    Transform& model;
};

// The gate's own object: its trigger, its depth in the Z scale, and the model's holder.
Frame MakeFrame(const std::string& name, Transform* parent) {
    GameObject& root = GameObject::Create(name, parent);
    root.SetLayer(Layers::Target);
    // The scale has to be set before WorldUnits below, which reads it once to work out the
    // inverse. It also turns the trigger's local depth of 1 into 0.2 in the world.
    root.GetTransform().SetLocalScale({1.f, 1.f, GateTemplates::depth});
    auto& trigger = root.AddComponent<BoxCollider>(glm::vec3(GateTemplates::width, kHeight, 1.f),
                                                   glm::vec3(0.f, kHeight * 0.5f, 0.f));
    trigger.isTrigger = true;
    Transform& model = ModelBuilder::WorldUnits("Model", root.GetTransform());
    const auto& frame = TrackPalette::Get().frame;
    for (const float side : {-1.f, 1.f}) {
        ModelBuilder::Box("Post", model, frame, {side * kPostX, kPostSize.y * 0.5f, 0.f},
                          kPostSize);
    }
    return {root, model};
}

MeshRenderer& Panel(Transform& model, std::shared_ptr<Material> material) {
    return ModelBuilder::Box("Panel", model, std::move(material), kPanelCenter, kPanelSize);
}

struct Sign {
    MeshRenderer& board;
    Text& title;
};

// The sign board above the panel with its title.
Sign MakeSign(Transform& model, std::shared_ptr<Material> material, const std::string& title) {
    MeshRenderer& board =
        ModelBuilder::Box("Tambien", model, std::move(material), kSignCenter, kSignSize);
    Text& text = WorldLabel::Text("Title", model, kSignCenter + glm::vec3(0.f, 0.f, -0.05f),
                                  {kSignSize.x - 0.04f, kSignSize.y - 0.04f}, title, kTitleHeight,
                                  WorldLabel::white);
    return {board, text};
}

Text& Value(Transform& model, const std::string& words) {
    return WorldLabel::Text("Value", model, {0.f, kValueY, kFrontZ}, {kValueWidth, 0.4f}, words,
                            kValueHeight, WorldLabel::white);
}

// Filled in two halves, by BuildWood and by BuildLock, so both have to run before the fields are
// read.
struct Blocks {
    GameObject* wood;
    Text* woodCount;
    GameObject* lock;
    Text* lockCount;
};

// Boards nailed across the lower half of the panel, the hits left on a plaque.
void BuildWood(Transform& model, Blocks& blocks) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& wood = ModelBuilder::Empty("Wood", &model);
    Transform& at = wood.GetTransform();
    // The layers stack towards the viewer without gaps: the backing's front is at -0.06, the
    // planks end at -0.08, the plaque at -0.09, and the count floats at -0.095. Making one thicker
    // means shifting those in front of it.
    ModelBuilder::Box("Backing", at, paint.wood, {0.f, kBlockY, -0.045f},
                      {kPanelSize.x, kBlockHeight, 0.03f});
    // Planks 0.14 tall at steps of 0.23 leave 0.09 of the backing showing between them.
    for (const float y : {-0.23f, 0.f, 0.23f}) {
        ModelBuilder::Box("Plank", at, paint.woodPlank, {0.f, kBlockY + y, -0.07f},
                          {kPanelSize.x + 0.06f, 0.14f, 0.02f});
    }
    ModelBuilder::Box("Plaque", at, paint.finishDark, {0.f, kBlockY, -0.085f},
                      {0.34f, 0.26f, 0.01f});
    blocks.woodCount = &WorldLabel::Text("WoodCount", at, {0.f, kBlockY, -0.095f}, {0.34f, 0.26f},
                                         "0", 0.2f, WorldLabel::white);
    wood.SetActive(false);
    blocks.wood = &wood;
}

// One chain of links across the panel, tilted from upright by `tilt` degrees.
void BuildChain(Transform& lock, float tilt) {
    const TrackPalette& paint = TrackPalette::Get();
    Transform& chain = ModelBuilder::Empty("Chain", &lock, {0.f, kBlockY, -0.07f}).GetTransform();
    chain.SetLocalEulerAngles({0.f, 0.f, tilt});
    for (int i = 0; i < kChainLinks; ++i) {
        // Centres the row on zero: link 0 is at -0.475, link 5 at 0 and link 10 at 0.475.
        const float y = (static_cast<float>(i) - (kChainLinks - 1) * 0.5f) * kLinkSpacing;
        // Every other link turned a quarter about the chain, as real links hang.
        const float twist = i % 2 == 0 ? 0.f : 90.f;
        ModelBuilder::Part("Link", chain, TrackMeshes::Ring(), paint.chain, {0.f, y, 0.f},
                           {0.09f, 0.08f, 0.13f}, {90.f, twist, 0.f});
    }
}

// Two chains crossed over the lower half with a padlock where they meet.
void BuildLock(Transform& model, Blocks& blocks) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& lock = ModelBuilder::Empty("Lock", &model);
    Transform& at = lock.GetTransform();
    BuildChain(at, kChainTilt);
    BuildChain(at, -kChainTilt);
    ModelBuilder::Part("Shackle", at, TrackMeshes::Ring(), paint.chain,
                       {0.f, kBlockY + 0.1f, -0.1f}, {0.24f, 0.2f, 0.3f}, {90.f, 0.f, 0.f});
    ModelBuilder::Box("Padlock", at, paint.padlock, {0.f, kBlockY - 0.04f, -0.1f},
                      {0.28f, 0.24f, 0.06f});
    // The padlock's near face is at -0.13, so the count has to be beyond that to show.
    blocks.lockCount = &WorldLabel::Text("LockCount", at, {0.f, kBlockY - 0.04f, -0.135f},
                                         {0.28f, 0.24f}, "0", 0.18f, kGateInk);
    lock.SetActive(false);
    blocks.lock = &lock;
}

// Works by field names, so a gate type needs just these four members to be wired. Both blocks are
// already hidden when they are handed over.
template <class Gate>
void WireBlocks(Gate& gate, Transform& model) {
    Blocks blocks{};
    BuildWood(model, blocks);
    BuildLock(model, blocks);
    gate.woodObject = blocks.wood;
    gate.woodCountText = blocks.woodCount;
    gate.lockObject = blocks.lock;
    gate.lockCountText = blocks.lockCount;
}

// The panel and sign that take the colours of the gate's value; returns the sign's title.
template <class Gate>
Text& WireSign(Gate& gate, Transform& model, const TrackPalette::Paint& positive,
               const TrackPalette::Paint& negative, const std::string& title) {
    const TrackPalette& paint = TrackPalette::Get();
    // The materials are stored as well as applied, so the gate has the other colours at hand. The
    // panel starts in the positive paint and the board in tambienXanh, and a change to one
    // starting colour should be matched in the other.
    gate.positiveMat = positive;
    gate.negativeMat = negative;
    gate.greyMat = paint.panelGrey;
    gate.tambienXanh = paint.tambienXanh;
    gate.tambienDo = paint.tambienDo;
    gate.tambienXam = paint.tambienXam;
    gate.propRenderer = Panel(model, positive);
    const Sign sign = MakeSign(model, paint.tambienXanh, title);
    gate.tambien = sign.board;
    // The title is a reference to a component in the scene, so it stays valid after the local Sign
    // is gone.
    return sign.title;
}

// The bullet icons of a damage gate, hidden until the gate lays out as many as it gives.
void BuildDamageIcons(BulletDameTarget& gate, Transform& model) {
    Transform& row =
        ModelBuilder::Empty("Bullets", &model, {0.f, kIconRowY, -0.02f}).GetTransform();
    for (int i = 0; i < kDamageIcons; ++i) {
        GameObject& icon = ModelBuilder::Empty("BulletIcon", &row);
        MeshRenderer& slug = ModelBuilder::Part("Slug", icon.GetTransform(), Mesh::Capsule(),
                                                TrackPalette::Get().bulletDefault, glm::vec3(0.f),
                                                {kIconWidth, 0.14f, kIconWidth});
        // 0.08 forward is just past the slug's radius of 0.07, so the number is not swallowed by
        // the capsule.
        Text& number = WorldLabel::Text("Dame", icon.GetTransform(), {0.f, 0.f, -0.08f},
                                        {kIconWidth, 0.12f}, "2", 0.1f, kGateInk);
        icon.SetActive(false);
        // The three lists run in step: entry i of each belongs to the same icon, so they have to
        // grow together.
        gate.listBullet.emplace_back(icon.GetTransform());
        gate.listBulletMesh.emplace_back(slug);
        gate.inBulletText.emplace_back(number);
    }
}

}  // namespace

PropTarget& GateTemplates::BuildPropGate(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    Frame frame = MakeFrame("PropTarget", parent);
    auto& gate = frame.root.AddComponent<PropTarget>();
    gate.propTitleText =
        WireSign(gate, frame.model, paint.panelPositive, paint.panelNegative, "Range");
    gate.propCountText = Value(frame.model, "+1");
    WireBlocks(gate, frame.model);
    return gate;
}

MoneyTarget& GateTemplates::BuildMoneyGate(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    Frame frame = MakeFrame("MoneyTarget", parent);
    auto& gate = frame.root.AddComponent<MoneyTarget>();
    // The returned title is not stored, unlike the prop gate's, so the component gets no handle on
    // it from here.
    WireSign(gate, frame.model, paint.moneyPanelPositive, paint.moneyPanelNegative, "$ Money");
    gate.moneyCountText = Value(frame.model, "+0.0");
    WireBlocks(gate, frame.model);
    return gate;
}

BulletDameTarget& GateTemplates::BuildDamageGate(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    Frame frame = MakeFrame("BulletDameTarget", parent);
    auto& gate = frame.root.AddComponent<BulletDameTarget>();
    // Neither the panel nor the sign is handed to this gate, so the palette's damage paints are
    // applied directly and no alternatives are stored.
    Panel(frame.model, paint.damagePanel);
    MakeSign(frame.model, paint.damageSign, "Damage");
    // The row reads from left to right as current value, arrow, next value, at X -0.14, 0.12 and
    // 0.3. The last two are smaller and faded so that the current value stands out.
    gate.bulletDameText = WorldLabel::Text("Dame", frame.model, {-0.14f, kValueY, kFrontZ},
                                           {0.4f, 0.4f}, "2", kValueHeight, WorldLabel::white);
    WorldLabel::Text("Arrow", frame.model, {0.12f, kValueY, kFrontZ}, {0.16f, 0.3f}, ">", 0.22f,
                     kFaded);
    gate.nextBulletDameText = WorldLabel::Text("NextDame", frame.model, {0.3f, kValueY, kFrontZ},
                                               {0.26f, 0.3f}, "3", 0.22f, kFaded);
    BuildDamageIcons(gate, frame.model);
    // The bar comes back as two handles, the whole bar and its fill, and the gate keeps both.
    const WorldLabel::Bar bar =
        WorldLabel::FillBar("ProcessBar", frame.model, {0.f, 0.27f, kFrontZ}, {0.76f, 0.09f},
                            kGateBarBack, kGateBarFill);
    gate.bar = bar.bar;
    gate.processBar = bar.fill;
    WireBlocks(gate, frame.model);
    return gate;
}

}  // namespace content
