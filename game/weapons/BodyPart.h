#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// A model on the player's arm that shows a worn accessory through its material.
class BodyPart : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> m_renderer;

    void SetMat(const std::shared_ptr<engine::Material>& mat);
};
