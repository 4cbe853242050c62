#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/core/ItemPool.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class SlideRay;

// A fragment knocked off a circle target: it flies onto the slide ray when its target breaks,
// rides it and ends in a crusher, which returns it to its pool.
class Piece : public ItemPool {
public:
    bool IsAboveSlideRay = false;
    // Forward speed while riding, world units per second.
    float Speed = 0.f;
    // The conveyor it flies to; given by whoever makes the fragment.
    engine::Ref<::SlideRay> SlideRay;

    engine::MeshRenderer* meshRenderer();
    void SetMaterial(const std::shared_ptr<engine::Material>& material);
    void ResetValue();
    void FlyToRay();
    // A reused fragment must not carry on with a flight it had before it was parked.
    void PrepareToUse() override;

protected:
    void FixedUpdate() override;

private:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
};
