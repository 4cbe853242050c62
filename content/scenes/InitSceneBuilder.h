#pragma once

namespace engine {
class Scene;
}

namespace content {

// The first scene: the start-up step and every manager that must exist before the game scene
// and outlive scene loads (sound, ads, panels, resources, the values kept across levels).
class InitSceneBuilder {
public:
    static constexpr const char* kName = "Init";
    static void Build(engine::Scene& scene);
};

}  // namespace content
