#pragma once

#include "engine/core/Ref.h"
#include "game/track/HardTarget.h"

namespace engine {
class Text;
}

// A block that must be shot down before the runner reaches it; reaching it standing loses the
// level.
class PedestalTarget : public HardTarget {
public:
    engine::Ref<engine::Text> countText;
    // Damage it can still take.
    float count = 5.f;

    void OnCollideBullet(Bullet& bullet) override;
    void OnCollidePlayer(Character& character) override;

protected:
    void Start() override;
};
