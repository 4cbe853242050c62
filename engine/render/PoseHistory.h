#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "engine/core/WorldModule.h"

namespace engine {

class Camera;
class Transform;

// Smooth drawing of a game that moves in ticks. The game advances in ticks of 1/60 s, so on a
// display that shows frames between two ticks (a 120 or 144 Hz screen) everything would stand
// still and jump on the next. This keeps, for every drawn transform, its parents and the main
// camera, the local pose before and after the last tick; a renderer draws a pose the tick
// left untouched since as the blend of the two by the world's TickBlend(), so the drawing
// trails the game by under one tick. The game and its traces never read these poses: they
// only decide where things are drawn.
//
// A front end that draws adds this module to its world; without it nothing is recorded and
// the drawn pose is the current one.
class PoseHistory : public WorldModule {
public:
    void BeforeTick() override;
    void AfterTick() override;

    // The local-to-world matrix to draw the transform with this frame.
    glm::mat4 DrawnMatrix(const Transform& transform) const;
    glm::vec3 DrawnPosition(const Transform& transform) const;
    // The same through a world's history, which may be missing (then the current pose).
    static glm::mat4 DrawnMatrix(const PoseHistory* poses, const Transform& transform);
    static glm::vec3 DrawnPosition(const PoseHistory* poses, const Transform& transform);
    // The camera's view from its drawn pose, so the view and what it sees blend alike.
    static glm::mat4 DrawnView(const PoseHistory* poses, const Camera& camera);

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
        long beforeTick = -1;
        long afterTick = -1;
        // A destroyed transform's memory may hold a new one: the id tells them apart.
        int id = 0;
    };

    static Pose PoseOf(const Transform& transform);
    glm::mat4 DrawnLocal(const Transform& transform) const;
    template <class Visit>
    void ForEachDrawn(Visit visit);
    void Forget();

    std::unordered_map<const Transform*, Entry> entries;
    long tick = 0;
};

}  // namespace engine
