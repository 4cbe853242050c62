/*
 * Places a collider shape in the world and answers queries against it: its bounding box, the first
 * hit of a ray and the first touch of a moving axis-aligned box. The constructor applies scale and
 * rotation once, and the queries only read what it stored. Raycast hands boxes and capsules to
 * their own routines, handles spheres in place and applies the distance limit last. BoxCast
 * narrows one overlap window axis by axis and gives up once it is empty. Ray directions must have
 * unit length, because ray parameters are returned as distances.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <utility>

namespace engine {

namespace {

float MaxComponent(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}

// Entry distance of a ray into a sphere seen from outside it, if it is ahead.
bool RaySphereFromOutside(const glm::vec3& origin, const glm::vec3& direction,
                          const glm::vec3& center, float radius, float& distance) {
    const glm::vec3 offset = origin - center;
    // A unit direction makes the quadratic's leading term 1, so it drops out. From 5 units in
    // front of the centre with radius 1, b = -5 and c = 24, the discriminant is 1 and t = 4.
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0.f) {
        return false;
    }
    const float t = -b - std::sqrt(discriminant);
    // From outside, both roots have the same sign, so a negative near root means the sphere lies
    // behind the ray.
    if (t < 0.f) {
        return false;
    }
    distance = t;
    return true;
}

glm::vec3 ClosestOnSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Projects the point onto the segment and clamps it to the ends. A segment of no length, which
    // a short, wide capsule has, gives `a` instead of a division by zero.
    const float t =
        lengthSquared > 0.f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.f, 1.f) : 0.f;
    return a + ab * t;
}

// The fractions of a box's motion over which it overlaps another box, narrowed axis by axis
// (the separating axes of two boxes), with the normal of the face where it first overlaps.
struct OverlapWindow {
    // Starts unbounded and may reach outside the motion's own 0 to 1; BoxCast checks for that at
    // the end.
    float enter = -INFINITY;
    float leave = INFINITY;
    glm::vec3 normal{0.f};

    // `offset` runs from the moving box to the other one; `reach` is the sum of both boxes'
    // half widths along the unit axis. False once the window is empty.
    bool Narrow(const glm::vec3& axis, const glm::vec3& offset, const glm::vec3& motion,
                float reach) {
        const float along = glm::dot(axis, offset);
        const float speed = glm::dot(axis, motion);
        // Without motion along this axis the separation never changes, so it either rules out a
        // touch or leaves the window as it was.
        if (std::abs(speed) < 1e-12f) {
            return std::abs(along) <= reach;
        }
        // With the other box 5 ahead, a reach of 1.5 and a motion of 10, the overlap runs from
        // 0.35 to 0.65. Motion against the axis yields the two in reverse, hence the swap.
        float first = (along - reach) / speed;
        float last = (along + reach) / speed;
        if (first > last) {
            std::swap(first, last);
        }
        // The axis that starts overlapping last decides when the boxes touch and on which face. On
        // a tie the axis tried first keeps the normal.
        if (first > enter) {
            enter = first;
            normal = speed > 0.f ? -axis : axis;
        }
        leave = std::min(leave, last);
        return enter <= leave;
    }
};

// Adds up how far each of the box's own half extents reaches along a unit axis; the columns of
// `basis` are the box's axes.
float HalfWidthAlong(const glm::vec3& axis, const glm::mat3& basis, const glm::vec3& half) {
    return std::abs(glm::dot(axis, basis[0])) * half.x +
           std::abs(glm::dot(axis, basis[1])) * half.y +
           std::abs(glm::dot(axis, basis[2])) * half.z;
}

// Whether a box turned by `rotation` lies square to the world axes: then the world axes alone
// separate the two boxes.
bool SquareToWorld(const glm::quat& rotation) {
    // w is the cosine of half the angle, and q and -q are the same turn, hence the absolute value.
    // Only turns below about 0.16 degrees pass; a quarter turn (w near 0.707) fails and takes
    // BoxCast's longer route, which still gives the right answer.
    return std::abs(rotation.w) >= 1.f - 1e-6f;
}

}  // namespace

ColliderGeometry::ColliderGeometry(const ColliderShape& shape, const glm::vec3& position,
                                   const glm::quat& worldRotation, const glm::vec3& scale)
    : kind(shape.kind) {
    // Sizes take the scale's magnitude while the centre offsets keep its sign, so mirroring moves
    // a shape to the other side without giving it a negative size.
    const glm::vec3 size = glm::abs(scale);
    switch (shape.kind) {
        case ShapeKind::Box:
            rotation = worldRotation;
            center = position + worldRotation * (shape.center * scale);
            halfExtents = glm::abs(shape.size) * size * 0.5f;
            break;
        case ShapeKind::Sphere:
            center = position + worldRotation * (shape.center * scale);
            radius = std::abs(shape.radius) * MaxComponent(size);
            halfExtents = glm::vec3(radius);
            break;
        case ShapeKind::Capsule:
            // The offset is scaled but not turned, and `rotation` stays at identity, which keeps
            // the capsule upright.
            center = position + shape.center * scale;
            radius = std::abs(shape.radius) * std::max(size.x, size.z);
            // Radius 0.5 and height 2 at scale 1 give a half segment of 0.5. At scale (2, 1, 1)
            // the radius becomes 1, nothing is left between the caps, and the capsule is a sphere;
            // the clamp keeps the segment from turning negative.
            halfSegment = std::max(0.f, std::abs(shape.height) * size.y * 0.5f - radius);
            halfExtents = glm::vec3(radius, halfSegment + radius, radius);
            break;
    }
}

Bounds ColliderGeometry::WorldBounds() const {
    // Spheres and upright capsules already store their half extents along the world axes.
    if (kind != ShapeKind::Box) {
        return {center, halfExtents};
    }
    // Each world axis gathers the box's half extents through the absolute rotation.
    const glm::mat3 basis = glm::mat3_cast(rotation);
    // A box with half extents of 1, turned 45 degrees about Y, gets 0.707 + 0.707 = 1.414 along X
    // and Z and keeps 1 along Y.
    glm::vec3 extents(0.f);
    for (int axis = 0; axis < 3; ++axis) {
        extents += glm::abs(basis[axis]) * halfExtents[axis];
    }
    return {center, extents};
}

bool ColliderGeometry::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                               float maxDistance, float& distance, glm::vec3& normal) const {
    float t = 0.f;
    glm::vec3 n(0.f);
    bool hit = false;
    switch (kind) {
        case ShapeKind::Box:
            hit = RaycastBox(origin, direction, t, n);
            break;
        case ShapeKind::Sphere: {
            const glm::vec3 offset = origin - center;
            // An origin inside leaves t at 0, as the header promises; it also has to be ruled out
            // before RaySphereFromOutside, which assumes an outside origin.
            if (glm::dot(offset, offset) <= radius * radius) {
                hit = true;
                n = -direction;
            } else if (RaySphereFromOutside(origin, direction, center, radius, t)) {
                hit = true;
                n = glm::normalize(origin + direction * t - center);
            }
            break;
        }
        case ShapeKind::Capsule:
            hit = RaycastCapsule(origin, direction, t, n);
            break;
    }
    // On a miss `distance` and `normal` are left as the caller had them.
    if (!hit || t > maxDistance) {
        return false;
    }
    distance = t;
    normal = n;
    return true;
}

bool ColliderGeometry::BoxCast(const glm::vec3& boxCenter, const glm::vec3& boxHalf,
                               const glm::vec3& direction, float maxDistance, float& distance,
                               glm::vec3& normal) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.f)) {
        return false;
    }
    const bool turned = kind == ShapeKind::Box && !SquareToWorld(rotation);
    // Along a world axis the two half widths add: the shape's is its bounds'.
    const glm::vec3 extents =
        kind == ShapeKind::Box && !turned ? halfExtents : WorldBounds().extents;
    const glm::vec3 offset = center - boxCenter;
    // The window is measured in fractions of this whole motion. With a distance of 0 each axis
    // takes Narrow's motionless branch, and the cast becomes a plain overlap test.
    const glm::vec3 motion = direction * maxDistance;
    const glm::mat3 world(1.f);
    OverlapWindow window;
    for (int axis = 0; axis < 3; ++axis) {
        if (!window.Narrow(world[axis], offset, motion, boxHalf[axis] + extents[axis])) {
            return false;
        }
    }
    // A turned box can be separated along directions the world axes miss, so its three face axes
    // and the nine edge pairs are tried too.
    if (turned) {
        const glm::mat3 basis = glm::mat3_cast(rotation);
        const auto narrow = [&](const glm::vec3& axis) {
            const float reach =
                HalfWidthAlong(axis, world, boxHalf) + HalfWidthAlong(axis, basis, halfExtents);
            return window.Narrow(axis, offset, motion, reach);
        };
        for (int axis = 0; axis < 3; ++axis) {
            if (!narrow(basis[axis])) {
                return false;
            }
        }
        // Edge against edge; parallel edges give no axis, and their faces' axes cover them.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const glm::vec3 cross = glm::cross(world[i], basis[j]);
                const float length = glm::length(cross);
                // Narrow needs a unit axis, and dividing a nearly zero cross product by its length
                // would yield a meaningless direction.
                if (length > 1e-5f && !narrow(cross / length)) {
                    return false;
                }
            }
        }
    }
    // The overlap ended before the motion began, or begins only after it is over.
    if (window.leave < 0.f || window.enter > 1.f) {
        return false;
    }
    // Also catches an `enter` still at minus infinity, which must not be multiplied by a distance
    // of 0.
    if (window.enter <= 0.f) {
        distance = 0.f;
        normal = -direction;
    } else {
        distance = window.enter * maxDistance;
        normal = window.normal;
    }
    return true;
}

bool ColliderGeometry::RaycastBox(const glm::vec3& origin, const glm::vec3& direction,
                                  float& distance, glm::vec3& normal) const {
    // For a unit quaternion the conjugate is the inverse. The ray is only moved and turned, not
    // scaled, so distances found in the box's space hold in the world.
    const glm::quat toLocal = glm::conjugate(rotation);
    const glm::vec3 o = toLocal * (origin - center);
    const glm::vec3 d = toLocal * direction;
    float enter = -INFINITY;
    float leave = INFINITY;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float h = halfExtents[axis];
        // A ray parallel to these two faces either misses the box or is not limited by them;
        // dividing by a zero component could also give NaN for an origin on a face.
        if (std::abs(d[axis]) < 1e-12f) {
            if (std::abs(o[axis]) > h) {
                return false;
            }
            continue;
        }
        float near = (-h - o[axis]) / d[axis];
        float far = (h - o[axis]) / d[axis];
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
        if (enter > leave || leave < 0.f) {
            return false;
        }
    }
    // The origin is inside the box, since the ray entered each slab before its start.
    if (enterAxis < 0 || enter < 0.f) {
        distance = 0.f;
        normal = -direction;
        return true;
    }
    glm::vec3 local(0.f);
    // The face entered looks against the ray: moving towards +X meets the -X face.
    local[enterAxis] = d[enterAxis] > 0.f ? -1.f : 1.f;
    distance = enter;
    normal = rotation * local;
    return true;
}

bool ColliderGeometry::RaycastCapsule(const glm::vec3& origin, const glm::vec3& direction,
                                      float& distance, glm::vec3& normal) const {
    const glm::vec3 up(0.f, 1.f, 0.f);
    const glm::vec3 bottom = center - up * halfSegment;
    const glm::vec3 top = center + up * halfSegment;
    const glm::vec3 nearest = ClosestOnSegment(origin, bottom, top);
    // Ruling out an origin inside first lets the cap tests below rely on starting outside both
    // spheres.
    if (glm::dot(origin - nearest, origin - nearest) <= radius * radius) {
        distance = 0.f;
        normal = -direction;
        return true;
    }
    float best = INFINITY;
    // The side: the ray against the infinite cylinder, kept where it lies between the caps.
    const glm::vec3 m = origin - bottom;
    const glm::vec3 dFlat = direction - up * direction.y;
    const glm::vec3 mFlat = m - up * m.y;
    const float a = glm::dot(dFlat, dFlat);
    // A vertical ray cannot enter through the side, so the caps alone decide.
    if (a > 1e-12f) {
        const float b = glm::dot(mFlat, dFlat);
        const float c = glm::dot(mFlat, mFlat) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.f) {
            // The near root is enough: an origin inside the endless cylinder but outside the
            // capsule lies beyond an end, and enters through a cap.
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = m.y + t * direction.y;
            if (t >= 0.f && along >= 0.f && along <= 2.f * halfSegment) {
                best = t;
            }
        }
    }
    // Whole spheres can stand in for the caps: their inner halves lie within the capsule, so the
    // smallest distance is still the first entry.
    for (const glm::vec3& cap : {bottom, top}) {
        float t = 0.f;
        if (RaySphereFromOutside(origin, direction, cap, radius, t)) {
            best = std::min(best, t);
        }
    }
    if (best == INFINITY) {
        return false;
    }
    const glm::vec3 point = origin + direction * best;
    distance = best;
    // Measuring from the nearest point of the axis gives the right normal on the side and on both
    // caps.
    normal = glm::normalize(point - ClosestOnSegment(point, bottom, top));
    return true;
}

}  // namespace engine
