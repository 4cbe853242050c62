#pragma once

namespace engine {
class Scene;
}

namespace content {

// The loading screen: its word with animated dots and three pictures that come on one by one.
class LoadingSceneBuilder {
public:
    static constexpr const char* kName = "Loading";
    static constexpr int kPictures = 3;
    static void Build(engine::Scene& scene);
    // The screen's camera, clearing to its colour: the first scene shows the same while the
    // services start, so the game opens on the loading colour rather than on black.
    static void BuildCamera();
};

}  // namespace content
