#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BangChuyen;
class Crusher;
class Target;

namespace content {

// What acts on the runner or on debris without being shot at, and the walls that divide the
// track into lanes. Saws, conveyors and crushers have triggers on the default layer; a wall is
// solid, on the "Target" layer, where it swallows the bullets that reach it.
class ObstacleTemplates {
public:
    // The blade's centre above its path, and its size.
    static constexpr float bladeHeight = 0.3f;
    static constexpr float bladeDiameter = 0.6f;

    // The path holder (which goes with the blade after its last touch), its ends `left` and
    // `right` given from the saw's base, and the spinning blade on it.
    static engine::GameObject& BuildSaw(engine::Transform* parent, const glm::vec3& left,
                                        const glm::vec3& right);
    // A strip across the track's width, `length` along it and centred on its base.
    static BangChuyen& BuildConveyor(engine::Transform* parent, bool isRed, float length);
    // Two rollers in a frame, 1 deep, on the slide ray's lane.
    static Crusher& BuildCrusher(engine::Transform* parent);
    // A solid block of `size` standing on its base; its component only stops bullets.
    static Target& BuildWall(engine::Transform* parent, const glm::vec3& size);
};

}  // namespace content
