#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;

// What a renderer needs to find each frame without walking every object: the mesh renderers,
// cameras and lights of the world whose objects are active. Components enter on enable and
// leave on disable; the lists keep the order in which they came (renderers excepted: they are
// many and leave by swapping with the last).
class RenderScene : public WorldModule {
public:
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);

    const std::vector<Ref<MeshRenderer>>& Renderers() const { return renderers; }
    Camera* MainCamera() const;
    Light* MainLight() const;

private:
    std::vector<Ref<MeshRenderer>> renderers;
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Light>> lights;
};

}  // namespace engine
