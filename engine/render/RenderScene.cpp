/*
 * Keeps the lists of renderers, cameras and lights that components join and leave. Renderers store
 * their own list index, which makes adding and removing them constant-time at the cost of order.
 * Cameras and lights are searched linearly and keep their order, because MainCamera and MainLight
 * pick the first match.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.emplace_back(item);
    }
}

template <class T>
void RemoveKeepingOrder(std::vector<Ref<T>>& list, T& item) {
    // Handles of destroyed items go too: they compare equal to nothing alive.
    std::erase_if(list, [&](const Ref<T>& entry) { return !entry || entry == &item; });
}

}  // namespace

void RenderScene::Add(MeshRenderer& renderer) {
    // A slot of 0 or more means the renderer is already listed.
    if (renderer.sceneSlot >= 0) {
        return;
    }
    renderer.sceneSlot = static_cast<int>(renderers.size());
    renderers.emplace_back(renderer);
}

void RenderScene::Remove(MeshRenderer& renderer) {
    const int slot = renderer.sceneSlot;
    // The slot is trusted only if the entry there really is this renderer; otherwise a removal
    // would take out another one.
    if (slot < 0 || slot >= static_cast<int>(renderers.size()) ||
        renderers[static_cast<std::size_t>(slot)].Get() != &renderer) {
        return;
    }
    renderers[static_cast<std::size_t>(slot)] = renderers.back();
    renderers.pop_back();
    // Removing slot 1 of 4 moves the entry from slot 3 into it, and that renderer must learn its
    // new index. If the removed one was last, nothing moved.
    if (slot < static_cast<int>(renderers.size())) {
        if (MeshRenderer* moved = renderers[static_cast<std::size_t>(slot)].Get()) {
            moved->sceneSlot = slot;
        }
    }
    renderer.sceneSlot = -1;
}

void RenderScene::Add(Camera& camera) {
    AddOnce(cameras, camera);
}

void RenderScene::Remove(Camera& camera) {
    RemoveKeepingOrder(cameras, camera);
}

void RenderScene::Add(Light& light) {
    AddOnce(lights, light);
}

void RenderScene::Remove(Light& light) {
    RemoveKeepingOrder(lights, light);
}

// The first active camera marked isMain wins; without one, the first active camera serves. The
// result is null when no camera is active.
Camera* RenderScene::MainCamera() const {
    Camera* first = nullptr;
    for (const Ref<Camera>& entry : cameras) {
        Camera* camera = entry.Get();
        if (!camera || !camera->IsActiveAndEnabled()) {
            continue;
        }
        if (camera->isMain) {
            return camera;
        }
        if (!first) {
            first = camera;
        }
    }
    return first;
}

Light* RenderScene::MainLight() const {
    for (const Ref<Light>& entry : lights) {
        if (Light* light = entry.Get(); light && light->IsActiveAndEnabled()) {
            return light;
        }
    }
    return nullptr;
}

}  // namespace engine
