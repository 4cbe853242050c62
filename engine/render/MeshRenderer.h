#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Material;
class Mesh;

// Draws a mesh with a material at its object's transform. Renderers that share a mesh are
// drawn together in one instanced call, so pooled bullets cost a single draw.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    bool IsEnabledSelf() const override { return enabled; }

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    bool enabled = true;
    // Kept for authored data; there are no shadows.
    bool castShadows = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;
    // Position in the render scene's list while registered, for removal without a search.
    int sceneSlot = -1;
};

}  // namespace engine
