#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/BlockType.h"
#include "game/track/ProcessTarget.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Text;
class Transform;
}  // namespace engine

// A gate that gives the runner's weakest cartridges its damage. Hits fill its bar, and every
// full bar raises the damage by 1; strong bullets that keep coming fill it faster and faster.
class BulletDameTarget : public ProcessTarget {
public:
    engine::Ref<engine::Text> bulletDameText;
    engine::Ref<engine::Text> nextBulletDameText;
    engine::Ref<engine::GameObject> woodObject;
    engine::Ref<engine::Text> woodCountText;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Text> lockCountText;
    BlockType blockType{};
    // Hits the block still takes; 0 means the gate has no block.
    float blockCount = 0.f;
    bool isBlock = true;
    float dameAdd = 2.f;
    int numberBulletAdd = 2;
    std::vector<engine::Ref<engine::Transform>> listBullet;
    std::vector<engine::Ref<engine::MeshRenderer>> listBulletMesh;
    std::vector<engine::Ref<engine::Text>> inBulletText;
    // The previous hit on the open gate: its damage and the fill it gave.
    float lastDame = 0.f;
    float lastPercent = 0.f;
    // Growth of repeated strong hits: 1.5, 2 or 3 once they have begun.
    float expo = 0.f;
    // The previous hit filled the bar.
    bool lastBulletUpgradeDame = false;

    void SetDameText();
    void SetBlockObject();
    void SetBlockCount(float value);
    void InitListBullet();
    void OnCollideBullet(Bullet& bullet) override;
    void OnCollidePlayer(Character& character) override;
    void On100PercentProcessBar() override;

protected:
    void Start() override;

private:
    // The fill one open-gate hit of this damage gives; moves `expo` along for strong hits.
    float HitFill(float dame);
};
