/*
 * Describes the box in local space, leaving scale and rotation to ColliderGeometry.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace engine
