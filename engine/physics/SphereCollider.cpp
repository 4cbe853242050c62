/*
 * Describes the sphere in its local units; no scale is applied here.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

}  // namespace engine
