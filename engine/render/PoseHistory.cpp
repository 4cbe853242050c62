/*
 * Records local poses around each tick and blends them into the matrices used for drawing.
 * BeforeTick and AfterTick walk the drawn transforms through ForEachDrawn and stamp each entry
 * with the tick number; the stamps end a walk early at shared parents and tell DrawnLocal whether
 * a pair of poses is current. DrawnMatrix multiplies those local poses up the parent chain.
 * BeforeTick has to run first in a tick, since it alone advances the counter the stamps are
 * compared with.
 */
#include "engine/render/PoseHistory.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

namespace engine {

namespace {

// Entries of transforms not drawn for this many ticks are dropped.
constexpr long kForgetAfter = 256;

}  // namespace

PoseHistory::Pose PoseHistory::PoseOf(const Transform& transform) {
    return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

// Every drawn transform and its parents, and the main camera's, each once per call however
// many children share it.
template <class Visit>
void PoseHistory::ForEachDrawn(Visit visit) {
    const RenderScene* scene = World::Current().FindModule<RenderScene>();
    if (!scene) {
        return;
    }
    // A node for which visit returns false was reached earlier in this call, and that walk went on
    // through its parents, so the climb can stop there.
    const auto visitChain = [&](const Transform& from) {
        for (const Transform* node = &from; node; node = node->Parent()) {
            // A node seen for the first time gets an entry with both stamps at -1, which no tick
            // number equals, so it is visited.
            if (!visit(*node, entries[node])) {
                break;
            }
        }
    };
    for (const auto& renderer : scene->Renderers()) {
        if (const MeshRenderer* drawn = renderer.Get()) {
            visitChain(drawn->GetTransform());
        }
    }
    if (const Camera* camera = scene->MainCamera()) {
        visitChain(camera->GetTransform());
    }
}

void PoseHistory::BeforeTick() {
    ++tick;
    ForEachDrawn([this](const Transform& transform, Entry& entry) {
        if (entry.beforeTick == tick) {
            return false;
        }
        entry.before = PoseOf(transform);
        entry.beforeTick = tick;
        entry.id = transform.GetInstanceID();
        return true;
    });
    if (tick % kForgetAfter == 0) {
        Forget();
    }
}

void PoseHistory::AfterTick() {
    ForEachDrawn([this](const Transform& transform, Entry& entry) {
        if (entry.afterTick == tick) {
            return false;
        }
        entry.after = PoseOf(transform);
        entry.afterTick = tick;
        // Made during the tick: it starts where it is.
        if (entry.beforeTick != tick || entry.id != transform.GetInstanceID()) {
            // With both poses equal, every blend gives the current pose, so a new object doesn't
            // slide in from the origin or from the pose of a destroyed one.
            entry.before = entry.after;
            entry.beforeTick = tick;
            entry.id = transform.GetInstanceID();
        }
        return true;
    });
}

// The sweep at tick 512 drops entries last stamped before 256; one stamped at exactly 256 stays
// until the sweep at 768.
void PoseHistory::Forget() {
    std::erase_if(entries,
                  [this](const auto& item) { return item.second.afterTick < tick - kForgetAfter; });
}

glm::mat4 PoseHistory::DrawnLocal(const Transform& transform) const {
    Pose pose = PoseOf(transform);
    const auto found = entries.find(&transform);
    if (found != entries.end()) {
        const Entry& entry = found->second;
        // Only a pose the last tick made and nothing moved since is blended.
        if (entry.afterTick == tick && entry.id == transform.GetInstanceID() &&
            entry.after == pose) {
            const float blend = World::Current().TickBlend();
            // At a blend of 0.25, a move from x = 0 to x = 4 is drawn at x = 1.
            pose.position = glm::mix(entry.before.position, entry.after.position, blend);
            pose.rotation = glm::slerp(entry.before.rotation, entry.after.rotation, blend);
            pose.scale = glm::mix(entry.before.scale, entry.after.scale, blend);
        }
    }
    const glm::mat4 placed =
        glm::translate(glm::mat4(1.f), pose.position) * glm::mat4_cast(pose.rotation);
    return glm::scale(placed, pose.scale);
}

// Each level is blended in its own local space before multiplying, so a child of a turning parent
// is drawn along the arc, not on a straight line between two world positions.
glm::mat4 PoseHistory::DrawnMatrix(const Transform& transform) const {
    const Transform* parent = transform.Parent();
    return parent ? DrawnMatrix(*parent) * DrawnLocal(transform) : DrawnLocal(transform);
}

glm::vec3 PoseHistory::DrawnPosition(const Transform& transform) const {
    return glm::vec3(DrawnMatrix(transform)[3]);
}

glm::mat4 PoseHistory::DrawnMatrix(const PoseHistory* poses, const Transform& transform) {
    return poses ? poses->DrawnMatrix(transform) : transform.LocalToWorldMatrix();
}

glm::vec3 PoseHistory::DrawnPosition(const PoseHistory* poses, const Transform& transform) {
    return poses ? poses->DrawnPosition(transform) : transform.Position();
}

glm::mat4 PoseHistory::DrawnView(const PoseHistory* poses, const Camera& camera) {
    return poses ? Camera::ViewFrom(poses->DrawnMatrix(camera.GetTransform()))
                 : camera.ViewMatrix();
}

}  // namespace engine
