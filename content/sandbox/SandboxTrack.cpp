/*
 * Builds the sandbox's world from primitive meshes laid out along +Z, with the track's surface at
 * y 0. Most pieces go through Solid, which makes one object with a mesh and a material. Build runs
 * the pieces in turn and returns just the runner and the burst timer, which the HUD drives. The
 * runner's transform is also the muzzle from which its bullets take their x. AddBullets and
 * AddBoxes add grids of extra objects to the same space.
 */
#include "content/sandbox/SandboxTrack.h"

#include <array>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "content/sandbox/SandboxBullet.h"
#include "content/sandbox/SandboxBurstTimer.h"
#include "content/sandbox/SandboxProbe.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {

using namespace engine;

namespace {

constexpr glm::vec4 kSandboxSky{0.55f, 0.78f, 0.96f, 1.f};
// With a length of 80 the track runs from z -6 to 74.
constexpr float kTrackStartZ = -6.f;
constexpr float kRunnerZ = 2.f;
// Bullets come round here, 29 units before the track's far end.
constexpr float kBulletEndZ = 45.f;
constexpr float kTileLength = 4.f;

std::shared_ptr<Material> Paint(const char* name, const glm::vec4& colour, bool emissive = false) {
    return std::make_shared<Material>(name, colour, emissive);
}

// Position and scale are local, so a part given a parent moves and turns with it, as the blade's
// teeth do.
GameObject& Solid(const std::string& name, std::shared_ptr<const Mesh> mesh,
                  const glm::vec3& position, const glm::vec3& scale,
                  std::shared_ptr<Material> material, Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

// One tile of the track, its top at y 0. The renderer hands normals to the fragment shader
// unnormalised and scaled by the box's other two axes, and at medium precision a top of 6 x 80
// came out unlit; tiles of 6 x 4 stay well inside the range.
void BuildTile(float z, std::shared_ptr<Material> tone) {
    Solid("Track", Mesh::Cube(), {0.f, -0.25f, z},
          {SandboxTrack::halfWidth * 2.f, 0.5f, kTileLength}, std::move(tone));
}

void BuildCameraAndLight() {
    GameObject& camera = GameObject::Create("Camera");
    // From 5.5 up and tilted 20 degrees down, the middle of the view meets the track about 15
    // units ahead, near z 8.
    camera.GetTransform().SetPosition({0.f, 5.5f, -7.f});
    camera.GetTransform().SetEulerAngles({20.f, 0.f, 0.f});
    Camera& view = camera.AddComponent<Camera>();
    view.backgroundColour = kSandboxSky;
    view.isMain = true;

    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({55.f, -35.f, 0.f});
    Light& light = sun.AddComponent<Light>();
    light.intensity = 0.75f;
    light.ambient = {0.45f, 0.45f, 0.5f};
}

// The track is a row of tiles in two tones, which shows the distance; the tiles also keep
// every box's scale moderate (see the normals' note in BuildTile).
void BuildGround() {
    const float middle = kTrackStartZ + SandboxTrack::length * 0.5f;
    // At y -0.6 the grass lies 0.1 below the tiles' undersides, so the two surfaces don't
    // coincide.
    Solid("Ground", Mesh::Plane(), {0.f, -0.6f, middle + 20.f}, {12.f, 1.f, 14.f},
          Paint("Grass", {0.42f, 0.66f, 0.40f, 1.f}));
    const std::array<std::shared_ptr<Material>, 2> tones{
        Paint("TrackLight", {0.56f, 0.59f, 0.68f, 1.f}),
        Paint("TrackDark", {0.50f, 0.53f, 0.62f, 1.f})};
    // 80 / 4 gives 20 tiles. The cast drops any remainder, so a length that isn't a multiple of
    // kTileLength would leave the far end bare.
    const int tiles = static_cast<int>(SandboxTrack::length / kTileLength);
    for (int i = 0; i < tiles; ++i) {
        // The half tile turns a start into a centre: tile 0 sits at z -4 and covers -6 to -2, and
        // tile 19 at 72 ends at 74.
        BuildTile(kTrackStartZ + (static_cast<float>(i) + 0.5f) * kTileLength,
                  tones[static_cast<std::size_t>(i % 2)]);
    }
    const auto wall = Paint("Wall", {0.38f, 0.45f, 0.70f, 1.f});
    for (const float side : {-1.f, 1.f}) {
        // A wall 0.4 thick centred 0.2 beyond halfWidth has its inner face exactly at the track's
        // edge. It reaches from y -0.25 to 0.55, so no gap shows at its foot.
        Solid("Wall", Mesh::Cube(), {side * (SandboxTrack::halfWidth + 0.2f), 0.15f, middle},
              {0.4f, 0.8f, SandboxTrack::length}, wall);
    }
}

void BuildObstacles() {
    const auto crate = Paint("Crate", {0.93f, 0.38f, 0.32f, 1.f});
    // At y 0.5 the unit cubes stand on the surface, and with x at most 1.9 either way their sides
    // stay within 2.4, clear of the walls.
    constexpr std::array<glm::vec3, 5> places{{
        {1.7f, 0.5f, 8.f},
        {-1.8f, 0.5f, 24.f},
        {1.2f, 0.5f, 31.f},
        {-0.6f, 0.5f, 38.f},
        {1.9f, 0.5f, 46.f},
    }};
    for (const glm::vec3& place : places) {
        Solid("Obstacle", Mesh::Cube(), place, glm::vec3(1.f), crate);
    }
}

// A saw standing on the track, half sunk into it, spinning about the axis that faces the
// camera; teeth round the rim make the turning visible.
void BuildBlade() {
    // The parent has no mesh and keeps a scale of 1, so each part can be sized by itself while one
    // probe spins them all.
    GameObject& blade = GameObject::Create("Blade");
    blade.GetTransform().SetPosition({1.5f, 0.55f, 16.f});
    // Tips the local y axis, which the probe turns about, along the track, so the disc stands
    // upright and spins facing the camera.
    blade.GetTransform().SetEulerAngles({90.f, 0.f, 0.f});
    blade.AddComponent<SandboxProbe>();
    Transform* spinner = &blade.GetTransform();
    const auto steel = Paint("Steel", {0.74f, 0.77f, 0.82f, 1.f});
    Solid("Disc", Mesh::Cylinder(), glm::vec3(0.f), {2.2f, 0.08f, 2.2f}, steel, spinner);
    // Thicker than the disc, 0.12 against 0.08, so it shows on both faces.
    Solid("Hub", Mesh::Cylinder(), glm::vec3(0.f), {0.5f, 0.12f, 0.5f},
          Paint("Hub", {0.85f, 0.2f, 0.2f, 1.f}), spinner);
    const auto teeth = Paint("Teeth", {0.45f, 0.48f, 0.55f, 1.f});
    constexpr int kTeeth = 10;
    for (int i = 0; i < kTeeth; ++i) {
        const float degrees = 360.f * static_cast<float>(i) / kTeeth;
        const float radians = glm::radians(degrees);
        GameObject& tooth = Solid("Tooth", Mesh::Cube(),
                                  {1.15f * glm::cos(radians), 0.f, 1.15f * glm::sin(radians)},
                                  {0.32f, 0.14f, 0.32f}, teeth, spinner);
        // A positive yaw turns x towards -z while the teeth are placed from x towards +z, hence
        // the minus. The 45 points a corner outwards: tooth 1, at 36 degrees, gets a yaw of 9.
        tooth.GetTransform().SetLocalEulerAngles({0.f, 45.f - degrees, 0.f});
    }
}

void BuildGateLabel(Transform& gate, const glm::vec2& size) {
    GameObject& label = GameObject::CreateWith<RectTransform>("GateLabel", &gate);
    label.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    RectTransform& rect = *RectTransform::Of(label);
    // Canvas units are centimetres here, so font sizes read like the screen's.
    rect.SetSizeDelta(size * 100.f);
    rect.SetLocalScale(glm::vec3(0.01f));
    // Towards the camera, in front of the panel's face at z -0.025; at 0 the words would sit
    // inside the panel.
    rect.SetLocalPosition({0.f, 0.f, -0.08f});
    UiBuilder::Write(UiBuilder::Filling("Value", rect), "+25", 110, true);
}

// A see-through panel in a white frame over the left lane, its value written on it.
void BuildGate() {
    constexpr float kWidth = 2.6f;
    constexpr float kHeight = 2.2f;
    GameObject& gate = GameObject::Create("Gate");
    gate.GetTransform().SetPosition({-1.5f, 0.f, 12.f});
    Transform* frame = &gate.GetTransform();
    const auto white = Paint("Frame", {0.97f, 0.97f, 0.97f, 1.f});
    for (const float side : {-1.f, 1.f}) {
        Solid("Post", Mesh::Cube(), {side * kWidth * 0.5f, kHeight * 0.5f, 0.f},
              {0.2f, kHeight, 0.2f}, white, frame);
    }
    // The posts are centred at 1.3 either side and 0.2 wide, so the extra 0.2 brings the beam
    // flush with their outer faces.
    Solid("Beam", Mesh::Cube(), {0.f, kHeight, 0.f}, {kWidth + 0.2f, 0.2f, 0.2f}, white, frame);
    // 2.4 wide, this just fills the space between the posts' inner faces at 1.2 either side.
    Solid("Panel", Mesh::Cube(), {0.f, kHeight * 0.5f, 0.f}, {kWidth - 0.2f, kHeight - 0.1f, 0.05f},
          Paint("Glass", {0.25f, 0.6f, 1.f, 0.55f}), frame);
    // Holds the height of the panel's middle, because BuildGateLabel sets the label's own local
    // position outright.
    GameObject& centre = GameObject::Create("LabelPlace", frame);
    centre.GetTransform().SetLocalPosition({0.f, kHeight * 0.5f, 0.f});
    BuildGateLabel(centre.GetTransform(), {kWidth - 0.2f, kHeight - 0.1f});
}

// A ball that swings from side to side for as long as the scene runs.
void BuildSlider() {
    GameObject& slider = Solid("Slider", Mesh::Sphere(), {-2.f, 0.45f, 27.f}, glm::vec3(0.9f),
                               Paint("Slider", {0.62f, 0.38f, 0.86f, 1.f}));
    // Starts from the x of -2 given above, so the ball crosses to 2 in 1.5 seconds and back in the
    // same time.
    Tween::LocalMoveX(slider.GetTransform(), 2.f, 1.5f)
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::Yoyo);
}

// All bullets share one speed and range, so they keep their spacing: 42.4 units at 18 a second is
// a lap of about 2.4 seconds. An empty muzzle leaves a bullet in its own column.
void AddBullet(const glm::vec3& position, const Ref<Transform>& muzzle,
               const std::shared_ptr<Material>& paint) {
    GameObject& bullet = Solid("Bullet", Mesh::Cube(), position, {0.14f, 0.14f, 0.4f}, paint);
    auto& flight = bullet.AddComponent<SandboxBullet>();
    flight.speed = 18.f;
    flight.startZ = kRunnerZ + 0.6f;
    flight.endZ = kBulletEndZ;
    flight.muzzle = muzzle;
}

std::shared_ptr<Material> BulletPaint() {
    return Paint("Bullet", {1.f, 0.93f, 0.45f, 1.f}, true);
}

Ref<Transform> BuildRunner() {
    GameObject& runner = Solid("Runner", Mesh::Cube(), {0.f, 0.4f, kRunnerZ}, glm::vec3(0.8f),
                               Paint("Runner", {1.f, 0.78f, 0.18f, 1.f}));
    Ref<Transform> muzzle = runner.GetTransform();
    const auto paint = BulletPaint();
    constexpr int kStream = 8;
    for (int i = 0; i < kStream; ++i) {
        // Spreads the bullets over the flight so the stream is full from the first frame: bullet 0
        // starts at z 2.6, just ahead of the runner's front face at 2.4, bullet 4 at 24.1 and
        // bullet 7 at about 40.2.
        const float z =
            kRunnerZ + 0.6f + (kBulletEndZ - kRunnerZ) * static_cast<float>(i) / kStream;
        AddBullet({0.f, 0.45f, z}, muzzle, paint);
    }
    return muzzle;
}

Ref<SandboxBurstTimer> BuildBurst() {
    GameObject& burst = GameObject::Create("Burst");
    burst.GetTransform().SetPosition({-1.5f, 2.6f, 12.f});
    auto& particles = burst.AddComponent<ParticleSystem>();
    particles.burstCount = 36;
    // Timed bursts come every second and last 1.2, so at most two overlap, 72 particles; that
    // leaves room for two more from the button.
    particles.maxParticles = 150;
    particles.lifetime = 1.2f;
    particles.startSpeed = 3.5f;
    particles.startSize = 0.25f;
    particles.shrinkOverLifetime = false;
    particles.startColour = {1.f, 0.72f, 0.22f, 1.f};
    particles.emissive = true;
    particles.gravityModifier = 0.4f;
    auto& timer = burst.AddComponent<SandboxBurstTimer>();
    // Without this link Burst would only log a warning.
    timer.particles = particles;
    return timer;
}

}  // namespace

SandboxTrack::Parts SandboxTrack::Build() {
    BuildCameraAndLight();
    BuildGround();
    BuildObstacles();
    BuildBlade();
    BuildGate();
    BuildSlider();
    Parts parts;
    parts.runner = BuildRunner();
    parts.burst = BuildBurst();
    return parts;
}

void SandboxTrack::AddBullets(int count) {
    constexpr int kColumns = 25;
    // The extra row keeps the divisor above zero for small counts and the fraction along below 1.
    // For 100 bullets there are 5 rows, and the last bullet, in row 3, starts 0.6 of the way.
    const int rows = count / kColumns + 1;
    const auto paint = BulletPaint();
    for (int i = 0; i < count; ++i) {
        // Dividing by one less than the column count lets the last column reach 1, so x runs from
        // -2.7 to 2.7.
        const float across = static_cast<float>(i % kColumns) / (kColumns - 1);
        // The integer division is meant: all 25 bullets of a row get the same z.
        const float along = static_cast<float>(i / kColumns) / static_cast<float>(rows);
        AddBullet({(across * 2.f - 1.f) * (halfWidth - 0.3f), 0.35f,
                   kRunnerZ + 0.6f + along * (kBulletEndZ - kRunnerZ)},
                  nullptr, paint);
    }
}

void SandboxTrack::AddBoxes(int count) {
    constexpr int kColumns = 10;
    const int rows = count / kColumns + 1;
    const auto paint = Paint("Box", {0.55f, 0.75f, 0.95f, 1.f});
    for (int i = 0; i < count; ++i) {
        const float across = static_cast<float>(i % kColumns) / (kColumns - 1);
        // Below 1 as in AddBullets, so the boxes start at z 6 and stay short of 72, within the
        // track's end at 74.
        const float along = static_cast<float>(i / kColumns) / static_cast<float>(rows);
        Solid("Box", Mesh::Cube(),
              {(across * 2.f - 1.f) * (halfWidth - 0.4f), 0.25f, 6.f + along * (length - 14.f)},
              glm::vec3(0.5f), paint);
    }
}

}  // namespace content
