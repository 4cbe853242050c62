/*
 * Registers a mesh renderer with the current world's render scene on enable and removes it on
 * disable.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void MeshRenderer::OnEnable() {
    World::Current().Module<RenderScene>().Add(*this);
}

void MeshRenderer::OnDisable() {
    World::Current().Module<RenderScene>().Remove(*this);
}

}  // namespace engine
