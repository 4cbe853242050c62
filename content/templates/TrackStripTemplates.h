#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SlideRay;

namespace content {

// The ground the level stands on and the conveyor beside it.
class TrackStripTemplates {
public:
    // The track runs a little before the start and past the end, so the runner's camera never
    // looks over its edge.
    static constexpr float leadIn = 6.f;
    static constexpr float runOut = 8.f;
    static constexpr float wallHeight = 0.6f;
    static constexpr float wallThickness = 0.2f;
    static constexpr float defaultLength = 40.f;

    // A strip 3 wide with its top at y 0 from z 0 to `length` (plus the margins), solid walls
    // on both sides that stop the runner, and beside the right wall the lane of the slide ray
    // (x 1.7 to 2.5), with ground round it all.
    static engine::GameObject& BuildTrack(engine::Transform* parent, float length);
    // The belt that carries fragments: its solid top (where pieces land and ride) and its
    // scrolling arrows, running from a little behind its origin to well ahead of it. It keeps
    // pace with the runner, so place it in the scene at the lane's middle by the runner's start.
    static SlideRay& BuildSlideRay(engine::Transform* parent);
};

}  // namespace content
