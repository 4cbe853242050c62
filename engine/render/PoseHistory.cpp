/*
 * Records local poses around each fixed step and blends them when asked for a drawn matrix.
 * BeforeFixedStep and AfterFixedStep must run as a pair, since both stamp entries with the step
 * number that the first one raises. The drawing methods are read-only: they compare those stamps
 * and the current pose to decide whether to blend.
 */
#include "engine/render/PoseHistory.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

namespace engine {

namespace {

// Entries of transforms not drawn for this many steps are dropped.
constexpr long kForgetAfter = 256;

}  // namespace

PoseHistory::Pose PoseHistory::PoseOf(const Transform& transform) {
    return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

// Every drawn transform and its parents, each once per call however many children share it.
template <class Visit>
void PoseHistory::ForEachDrawn(Visit visit) {
    const RenderScene* scene = World::Current().FindModule<RenderScene>();
    if (!scene) {
        return;
    }
    for (const auto& renderer : scene->Renderers()) {
        const MeshRenderer* drawn = renderer.Get();
        if (!drawn) {
            continue;
        }
        for (const Transform* node = &drawn->GetTransform(); node; node = node->Parent()) {
            // Indexing creates the entry on first sight. A visitor returns false for a node
            // already stamped in this pass; its ancestors were stamped with it, so the climb can
            // stop there.
            if (!visit(*node, entries[node])) {
                break;
            }
        }
    }
}

void PoseHistory::BeforeFixedStep() {
    // Raised before the visit, so that stamps from the previous step no longer match and each pose
    // is captured afresh.
    ++step;
    ForEachDrawn([this](const Transform& transform, Entry& entry) {
        if (entry.beforeStep == step) {
            return false;
        }
        entry.before = PoseOf(transform);
        entry.beforeStep = step;
        // The id is stored with the pose so that later calls can tell whether the address still
        // belongs to the same transform.
        entry.id = transform.GetInstanceID();
        return true;
    });
    if (step % kForgetAfter == 0) {
        Forget();
    }
}

void PoseHistory::AfterFixedStep() {
    ForEachDrawn([this](const Transform& transform, Entry& entry) {
        if (entry.afterStep == step) {
            return false;
        }
        entry.after = PoseOf(transform);
        entry.afterStep = step;
        // Made during the step: it starts where it is.
        if (entry.beforeStep != step || entry.id != transform.GetInstanceID()) {
            entry.before = entry.after;
            entry.beforeStep = step;
            entry.id = transform.GetInstanceID();
        }
        return true;
    });
}

void PoseHistory::Forget() {
    // Keys may point to destroyed transforms, so they are only compared and never dereferenced. At
    // step 512, entries last stamped at step 255 or earlier go.
    std::erase_if(entries,
                  [this](const auto& item) { return item.second.afterStep < step - kForgetAfter; });
}

glm::mat4 PoseHistory::DrawnLocal(const Transform& transform) const {
    // The current pose is the fallback whenever there is no entry or the entry does not qualify
    // for blending.
    Pose pose = PoseOf(transform);
    const auto found = entries.find(&transform);
    if (found != entries.end()) {
        const Entry& entry = found->second;
        // Only a pose the last step made and nothing moved since is blended.
        if (entry.afterStep == step && entry.id == transform.GetInstanceID() &&
            entry.after == pose) {
            const float blend = World::Current().FixedStepBlend();
            // With x at 2 before the step and 3 after it, a blend of 0.25 draws 2.25. Rotation
            // uses slerp, which keeps the quaternion at unit length.
            pose.position = glm::mix(entry.before.position, entry.after.position, blend);
            pose.rotation = glm::slerp(entry.before.rotation, entry.after.rotation, blend);
            pose.scale = glm::mix(entry.before.scale, entry.after.scale, blend);
        }
    }
    const glm::mat4 placed =
        glm::translate(glm::mat4(1.f), pose.position) * glm::mat4_cast(pose.rotation);
    // Multiplied as translation * rotation * scale, so a point is scaled first and moved last.
    return glm::scale(placed, pose.scale);
}

glm::mat4 PoseHistory::DrawnMatrix(const Transform& transform) const {
    const Transform* parent = transform.Parent();
    // Each ancestor is blended on its own before the matrices are combined, so a still child
    // follows a moving parent smoothly.
    return parent ? DrawnMatrix(*parent) * DrawnLocal(transform) : DrawnLocal(transform);
}

glm::vec3 PoseHistory::DrawnPosition(const Transform& transform) const {
    // The fourth column of the matrix holds its translation.
    return glm::vec3(DrawnMatrix(transform)[3]);
}

glm::mat4 PoseHistory::DrawnMatrix(const PoseHistory* poses, const Transform& transform) {
    return poses ? poses->DrawnMatrix(transform) : transform.LocalToWorldMatrix();
}

glm::vec3 PoseHistory::DrawnPosition(const PoseHistory* poses, const Transform& transform) {
    return poses ? poses->DrawnPosition(transform) : transform.Position();
}

}  // namespace engine
