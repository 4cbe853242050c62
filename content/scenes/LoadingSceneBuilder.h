#pragma once

#include <glm/vec4.hpp>

namespace engine {
class Scene;
}

namespace content {

// The loading screen: its word with animated dots and three pictures that come on one by one.
class LoadingSceneBuilder {
public:
    static constexpr const char* kName = "Loading";
    static constexpr int kPictures = 3;
    // The screen's colours; the page's icons are drawn in them too.
    static constexpr glm::vec4 kBackground{0.10f, 0.13f, 0.22f, 1.f};
    static constexpr glm::vec4 kPictureTints[kPictures] = {
        {1.f, 0.78f, 0.25f, 1.f}, {0.45f, 0.85f, 1.f, 1.f}, {1.f, 0.42f, 0.35f, 1.f}};
    static void Build(engine::Scene& scene);
    // The screen's camera, clearing to its colour: the first scene shows the same while the
    // services start, so the game opens on the loading colour rather than on black.
    static void BuildCamera();
};

}  // namespace content
