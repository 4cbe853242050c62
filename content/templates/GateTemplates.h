#pragma once

namespace engine {
class Transform;
}  // namespace engine

class BulletDameTarget;
class MoneyTarget;
class PropTarget;

namespace content {

// The three gates, 1 wide and 0.2 deep, standing on their base: a see-through panel between
// white posts with its value, a sign board above, and the wooden block and chain lock (both
// hidden until the gate shows the one its level asks for) over the lower half of the panel.
// Each gate is a trigger on the "Target" layer; its root's Z scale is its depth, so the game's
// hit effects land on its near face, and its model is laid out in world units underneath.
class GateTemplates {
public:
    static constexpr float width = 1.f;
    static constexpr float depth = 0.2f;

    static PropTarget& BuildPropGate(engine::Transform* parent);
    static MoneyTarget& BuildMoneyGate(engine::Transform* parent);
    static BulletDameTarget& BuildDamageGate(engine::Transform* parent);
};

}  // namespace content
