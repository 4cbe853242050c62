#pragma once

#include <array>
#include <vector>

#include "content/player/GunBuilder.h"
#include "engine/core/Ref.h"

class Character;
struct SkinData;
namespace engine {
class Transform;
}

namespace content {

// The player: a small friendly runner on the "Player" layer with its character controller
// (steering, and what the track's triggers see), a rigid body for the saw's push-back, the
// Character and its two guns held in front; the second gun waits hidden for the double gun.
class PlayerBuilder {
public:
    struct Parts {
        engine::Ref<Character> character;
        // Index 0 the main gun, 1 the second one.
        std::array<GunBuilder::Parts, 2> guns;
    };

    // Capsule of the character controller.
    static constexpr float kRadius = 0.28f;
    static constexpr float kHeight = 1.05f;
    // The push-back is an impulse on a body of this mass, and this drag takes it away again:
    // a saw's knock carries the runner about 1.25 units back against its run, most of that
    // within half a second, and then it runs on.
    static constexpr float kMass = 1.f;
    static constexpr float kDrag = 4.f;

    // `skins` give the guns their skin looks; the bullet pools go under `pools`. The bullet
    // and cartridge templates are the registered ones (TrackTemplates).
    static Parts Build(const std::vector<SkinData>& skins, engine::Transform& pools);
};

}  // namespace content
