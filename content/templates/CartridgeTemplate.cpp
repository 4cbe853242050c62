/*
 * Builds a revolver cartridge as a chain of nested objects, each with a case, a slug, a damage
 * label, a hidden spare slug and label, and markers for the ends of its animations. Build starts
 * at level 0 and BuildLevel calls itself for the child, which hangs under its parent, so moving or
 * hiding a cartridge takes its children along. The BulletInGun component at each level is handed
 * the parts and materials it works with.
 */
#include "content/templates/CartridgeTemplate.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "content/models/ModelBuilder.h"
#include "content/templates/TrackMeshes.h"
#include "content/templates/TrackPalette.h"
#include "content/templates/WorldLabel.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/weapons/BulletInGun.h"

namespace content {

using namespace engine;

namespace {

constexpr float kChamberRadius = CartridgeTemplate::chamberRadius;
constexpr float kChildStep = CartridgeTemplate::childStep;
constexpr float kCaseRadius = CartridgeTemplate::caseRadius;
constexpr float kCaseLength = CartridgeTemplate::caseLength;
// The bullet sticks out of the front of its case.
constexpr float kSlugRadius = 0.036f;
constexpr float kSlugLength = 0.15f;
constexpr float kSlugX = 0.105f;
constexpr float kLabelSize = 0.092f;
constexpr float kGlyphHeight = 0.07f;
// A new damage drops in from further out; a loaded child slides in from behind.
constexpr glm::vec3 kReserveDrop{0.f, 0.12f, 0.f};
// Longer than the 0.18 case, so the case of a sliding child starts clear behind the one it hangs
// under.
constexpr float kLoadSlide = 0.22f;
constexpr glm::vec4 kCartridgeInk{0.08f, 0.07f, 0.06f, 1.f};

// The case: a cylinder along local X, off the axis by the chamber's radius.
std::shared_ptr<const Mesh> CaseMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        // The matrix acts on a vertex in reverse order: scale, turn, then lift. Baking it into the
        // mesh leaves the cartridge root unscaled; a scale on the root would also stretch the
        // labels, slug and children under it. The static mesh is made once and shared by all
        // cartridges.
        glm::mat4 matrix = glm::translate(glm::mat4(1.f), {0.f, kChamberRadius, 0.f});
        matrix = glm::rotate(matrix, glm::radians(-90.f), {0.f, 0.f, 1.f});
        matrix = glm::scale(matrix, {2.f * kCaseRadius, kCaseLength * 0.5f, 2.f * kCaseRadius});
        return TrackMeshes::Transformed(*Mesh::Cylinder(), matrix, "CartridgeCase");
    }();
    return mesh;
}

// The damage on the back of the case, upright when the chamber is at the top.
Text& BackLabel(const std::string& name, Transform& parent, float behind) {
    // Turned a quarter about Y the label faces -X, the back of the case.
    return WorldLabel::Text(name, parent, {-kCaseLength * 0.5f - behind, kChamberRadius, 0.f},
                            glm::vec2(kLabelSize), "1", kGlyphHeight, kCartridgeInk,
                            {0.f, 90.f, 0.f});
}

MeshRenderer& Slug(const std::string& name, Transform& parent) {
    return ModelBuilder::Part(name, parent, Mesh::Capsule(), TrackPalette::Get().bulletDefault,
                              {kSlugX, kChamberRadius, 0.f},
                              {2.f * kSlugRadius, kSlugLength * 0.5f, 2.f * kSlugRadius},
                              {0.f, 0.f, 90.f});
}

Transform& Marker(const std::string& name, Transform& parent, const glm::vec3& position) {
    return ModelBuilder::Empty(name, &parent, position).GetTransform();
}

BulletInGun& BuildLevel(Transform* parent, int level) {
    const TrackPalette& paint = TrackPalette::Get();
    const std::string name =
        level == 0 ? "BulletInGun" : "BulletInGunChild" + std::to_string(level);
    GameObject& root = GameObject::Create(name, parent);
    Transform& frame = root.GetTransform();
    root.AddComponent<MeshRenderer>(
        CaseMesh(), level < CartridgeTemplate::childLevels ? paint.caseNormal : paint.caseNormal3);
    auto& cartridge = root.AddComponent<BulletInGun>();
    cartridge.normalMaterial = paint.caseNormal;
    cartridge.normalMaterial3 = paint.caseNormal3;
    cartridge.highlightMaterial = paint.caseHighlight;

    MeshRenderer& slug = Slug("Bullet", frame);
    cartridge.Bullet = slug.GetGameObject();
    cartridge.BulletMesh = slug;
    cartridge.dameText = BackLabel("DameText", frame, 0.002f);

    GameObject& reserve = ModelBuilder::Empty("ReserverdBullet", &frame);
    cartridge.ReserverdBullet = reserve;
    cartridge.ReserverdBulletMesh = Slug("Slug", reserve.GetTransform());
    // The spare label sits at X -0.094, just behind the main one at -0.092, so the two do not
    // share a plane when the spare is at the end marker.
    cartridge.reserverdBulletDameText = BackLabel("DameText", reserve.GetTransform(), 0.004f);
    reserve.SetActive(false);
    cartridge.startAnimBullet = Marker("StartAnimBullet", frame, kReserveDrop);
    cartridge.endAnimBullet = Marker("EndAnimBullet", frame, glm::vec3(0.f));

    // The step is measured from the parent, so level 2 lies 0.2 out from level 0 and its case
    // reaches 0.11 + 0.2 + 0.045 = 0.355 from the axis.
    const glm::vec3 childPlace{0.f, kChildStep, 0.f};
    cartridge.startAnimGun =
        Marker("StartAnimGun", frame, childPlace - glm::vec3(kLoadSlide, 0.f, 0.f));
    cartridge.endAnimGun = Marker("EndAnimGun", frame, childPlace);
    // Ends the recursion: the level 2 cartridge has its gun markers but no child, so its
    // BulletChildren is not set here.
    if (level < CartridgeTemplate::childLevels) {
        BulletInGun& child = BuildLevel(&frame, level + 1);
        child.GetTransform().SetLocalPosition(childPlace);
        child.GetGameObject().SetActive(false);
        cartridge.BulletChildren = child;
    }
    return cartridge;
}

}  // namespace

BulletInGun& CartridgeTemplate::Build(Transform* parent) {
    return BuildLevel(parent, 0);
}

}  // namespace content
