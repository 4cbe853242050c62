/*
 * Shares the given material with the part's renderer; without a renderer it only logs a warning
 * naming the object.
 */
#include "game/weapons/BodyPart.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/MeshRenderer.h"

void BodyPart::SetMat(const std::shared_ptr<engine::Material>& mat) {
    if (engine::MeshRenderer* renderer = m_renderer.Get()) {
        renderer->material = mat;
    } else {
        engine::Log::Warning("BodyPart '" + GetGameObject().Name() + "' has no renderer to dress");
    }
}
