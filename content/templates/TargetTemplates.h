#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CheckPoint;
class CircleTarget;
class GunReward;
class MoneyPackTarget;
class PedestalTarget;
class TargetDoubleGun;

namespace content {

// The targets that are not gates, and the finish line. Each stands on its base with its
// collider on the "Target" layer: triggers for the checkpoint, the circle target and the
// double-gun pickup, solid bodies for the money pack and the pedestal. The gun reward is a
// trigger on the default layer, so bullets fly through it.
class TargetTemplates {
public:
    // Where a circle target's ball hangs above its base.
    static constexpr float ballHeight = 0.7f;
    static constexpr float ballDiameter = 0.6f;
    // The colour classes a circle target gets unless its level says otherwise.
    static constexpr int defaultClassCount = 3;

    static MoneyPackTarget& BuildMoneyPack(engine::Transform* parent);
    static CheckPoint& BuildCheckPoint(engine::Transform* parent);
    // The ball (the component's object) hangs on a stand under a holder at the base, which is
    // what this returns; the ball moves with its stand and the holder stays put.
    static engine::GameObject& BuildCircleTarget(engine::Transform* parent);
    static PedestalTarget& BuildPedestal(engine::Transform* parent);
    static TargetDoubleGun& BuildDoubleGun(engine::Transform* parent);
    // One gun model per catalogue gun, all hidden until the reward shows the one in use.
    static GunReward& BuildGunReward(engine::Transform* parent, int gunCount);
    // Sets the colour classes of a circle target: the first `count` of the palette's, at
    // least one.
    static void SetClassCount(CircleTarget& target, int count);
};

}  // namespace content
