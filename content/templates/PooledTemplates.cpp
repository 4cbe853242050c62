/*
 * Builds one fresh bullet, bullet hole, circle fragment or money-burst coin per call, complete
 * with the components its game script works with. The first three are world objects made of meshes
 * and flat materials; the coin is a UI object with a picture computed in code. Meshes, materials
 * and the coin's picture are shared between copies, while components and colliders belong to each
 * object. No position is set on any root, so the user of the object places it.
 */
#include "content/templates/PooledTemplates.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/models/ModelBuilder.h"
#include "content/templates/TrackMeshes.h"
#include "content/templates/TrackPalette.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/upgrades/Piece.h"
#include "game/upgrades/PopMoneyItem.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletDecal.h"

namespace content {

using namespace engine;

namespace {

// Length and width serve both the trigger box and the slug, which keeps what is seen and what hits
// the same size.
constexpr float kBulletLength = 0.22f;
constexpr float kBulletWidth = 0.09f;
constexpr float kHoleSize = 0.07f;
constexpr float kPieceSize = 0.1f;
// The coin's side on the canvas, separate from the 64 pixel side of its picture.
constexpr float kCoinSize = 72.f;
constexpr int kCoinPixels = 64;

// A gold coin with a darker rim and a raised middle, drawn once.
std::shared_ptr<Sprite> CoinSprite() {
    // The static is filled on the first call, so later coins reuse the same sprite instead of
    // drawing it again.
    static const std::shared_ptr<Sprite> sprite = [] {
        std::vector<std::uint8_t> rgba(kCoinPixels * kCoinPixels * 4, 0);
        // 31.5, the point between the two middle pixels, which keeps the coin symmetrical.
        const float middle = (kCoinPixels - 1) * 0.5f;
        for (int y = 0; y < kCoinPixels; ++y) {
            for (int x = 0; x < kCoinPixels; ++x) {
                // Distance from the middle as a share of the coin's radius. Pixels beyond 1 are
                // skipped and keep the zeros the buffer began with, so the corners stay
                // transparent.
                const float r = std::hypot(x - middle, y - middle) / (kCoinPixels * 0.5f);
                if (r > 1.f) {
                    continue;
                }
                // Rim, field, inner ring, face: light from the upper left on the face.
                const float shade = r > 0.86f ? 0.72f : (r > 0.62f && r < 0.7f ? 0.8f : 1.f);
                // Inside the circle y - x stays within about 45 either way, so the light runs from
                // roughly 0.92 to 1.08.
                const float light = 1.f + 0.12f * (static_cast<float>(y - x) / kCoinPixels);
                std::uint8_t* px = &rgba[static_cast<std::size_t>((y * kCoinPixels + x) * 4)];
                // The cap matters on the bright side: 255 * 1.08 is about 275, too large for a
                // byte.
                px[0] = static_cast<std::uint8_t>(std::fmin(255.f, 255.f * shade * light));
                px[1] = static_cast<std::uint8_t>(std::fmin(255.f, 200.f * shade * light));
                px[2] = static_cast<std::uint8_t>(std::fmin(255.f, 50.f * shade * light));
                px[3] = 255;
            }
        }
        return std::make_shared<Sprite>("Coin", kCoinPixels, kCoinPixels, std::move(rgba));
    }();
    return sprite;
}

}  // namespace

// The root stays unturned, with its length along X; only the slug's mesh is rotated, so the box
// needs no turn of its own.
GameObject& PooledTemplates::BuildBullet(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = GameObject::Create("Bullet", parent);
    root.SetLayer(Layers::Bullet);
    auto& bullet = root.AddComponent<::Bullet>();
    auto& collider =
        root.AddComponent<BoxCollider>(glm::vec3(kBulletLength, kBulletWidth, kBulletWidth));
    collider.isTrigger = true;
    // The capsule stands along Y; turned a quarter about Z it lies along the flight axis.
    bullet.meshRenderer = ModelBuilder::Part(
        "Slug", root.GetTransform(), Mesh::Capsule(), paint.bulletDefault, glm::vec3(0.f),
        {kBulletWidth, kBulletLength * 0.5f, kBulletWidth}, {0.f, 0.f, 90.f});
    return root;
}

// The particle system sits on the root beside the decal component, which is given it as its
// effect.
GameObject& PooledTemplates::BuildBulletDecal(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = GameObject::Create("BulletDecal", parent);
    auto& decal = root.AddComponent<BulletDecal>();
    // A flat disc just in front of the face it is left on, so it never fights with it.
    ModelBuilder::Part("Hole", root.GetTransform(), Mesh::Cylinder(), paint.decal,
                       {0.f, 0.f, -0.006f}, {kHoleSize, 0.002f, kHoleSize}, {90.f, 0.f, 0.f});
    auto& chips = root.AddComponent<ParticleSystem>();
    // The limit of 12 leaves room for two bursts of six, so a second burst within the 0.4 second
    // lifetime still fits.
    chips.burstCount = 6;
    chips.maxParticles = 12;
    chips.lifetime = 0.4f;
    chips.startSpeed = 1.2f;
    chips.startSize = 0.035f;
    chips.startColour = paint.dust->colour;
    chips.gravityModifier = 1.f;
    chips.mesh = TrackMeshes::Shard();
    decal.bulletDecalEffect = chips;
    return root;
}

// The root itself is scaled to 0.1, so the mesh and the collider radius are given at unit size:
// 0.5 is half the unit cube that holds the shard.
GameObject& PooledTemplates::BuildPiece(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = GameObject::Create("Piece", parent);
    root.SetLayer(Layers::NonTarget);
    root.GetTransform().SetLocalScale(glm::vec3(kPieceSize));
    // The first class colour is only the starting material; the palette must hold at least one
    // class.
    root.AddComponent<MeshRenderer>(TrackMeshes::Shard(), paint.circleClasses[0]);
    root.AddComponent<::Piece>();
    root.AddComponent<SphereCollider>(0.5f);
    auto& body = root.AddComponent<Rigidbody>();
    body.mass = 0.05f;
    body.drag = 0.3f;
    body.angularDrag = 0.5f;
    return root;
}

GameObject& PooledTemplates::BuildCoin(Transform* parent) {
    // Created with a RectTransform from the start, which the size set on the next line relies on.
    GameObject& root = GameObject::CreateWith<RectTransform>("Coin", parent);
    RectTransform::Of(root)->SetSizeDelta(glm::vec2(kCoinSize));
    auto& image = root.AddComponent<Image>();
    image.sprite = CoinSprite();
    // Keeps coins flying over the screen from catching taps meant for the controls beneath.
    image.raycastTarget = false;
    root.AddComponent<PopMoneyItem>();
    return root;
}

}  // namespace content
