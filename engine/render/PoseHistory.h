#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "engine/core/WorldModule.h"

namespace engine {

class Transform;

// Smooth drawing of a fixed-step game. Everything the game moves in fixed steps (the runner,
// bullets, saws, crushers, conveyors) would otherwise stand still on frames between two steps
// and jump on the next. This keeps, for every drawn transform and its parents, the local pose
// before and after the last fixed step; a renderer draws a pose the step left untouched since
// as the blend of the two by the world's FixedStepBlend(). Poses moved outside the fixed
// steps (tweens, the camera, animation) are drawn as they are. The game and its traces never
// read these poses: they only decide where things are drawn.
//
// A front end that draws adds this module to its world; without it nothing is recorded and
// the drawn pose is the current one.
class PoseHistory : public WorldModule {
public:
    static constexpr FramePhase kPhase = FramePhase::FixedSteps;

    void BeforeFixedStep() override;
    void AfterFixedStep() override;

    // The local-to-world matrix to draw the transform with this frame.
    glm::mat4 DrawnMatrix(const Transform& transform) const;
    glm::vec3 DrawnPosition(const Transform& transform) const;
    // The same through a world's history, which may be missing (then the current pose).
    static glm::mat4 DrawnMatrix(const PoseHistory* poses, const Transform& transform);
    static glm::vec3 DrawnPosition(const PoseHistory* poses, const Transform& transform);

private:
    struct Pose {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
        bool operator==(const Pose&) const = default;
    };
    struct Entry {
        Pose before;
        Pose after;
        long beforeStep = -1;
        long afterStep = -1;
        // A destroyed transform's memory may hold a new one: the id tells them apart.
        int id = 0;
    };

    static Pose PoseOf(const Transform& transform);
    glm::mat4 DrawnLocal(const Transform& transform) const;
    template <class Visit>
    void ForEachDrawn(Visit visit);
    void Forget();

    std::unordered_map<const Transform*, Entry> entries;
    long step = 0;
};

}  // namespace engine
