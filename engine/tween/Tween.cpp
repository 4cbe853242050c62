/*
 * Holds both halves of the tween interface: handle calls that steer a running tween, and factories
 * that start one. Handle calls look their slot up afresh in the current world's TweenManager, so a
 * handle keeps no pointer that could go stale. The factories pack getter, setter, start and end
 * into a typed channel and pass it to TweenManager::Start, which returns the handle. Transform
 * tweens go through To, so their start value is read when the tween begins playing, not when it is
 * made.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// A tween on one property of a transform. The raw pointer is safe to keep: the transform is
// the tween's target, and the manager calls neither function once the target is destroyed.
template <TweenValue V, class Get, class Set>
Tween TransformTween(Transform& transform, Get get, Set set, V to, float duration) {
    Transform* animated = &transform;
    return Tween::To<V>(
        animated, [animated, get] { return get(*animated); },
        [animated, set](const V& value) { set(*animated, value); }, to, duration);
}

}  // namespace

// ---- Handle -----------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (auto* slot = TweenManager::FindRunning(*this)) {
        // The curve is looked up every frame, so changing it midway can make the value jump.
        slot->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* slot = TweenManager::FindRunning(*this)) {
        // An infinite delay would never run out, and a NaN would pass the delay check and spoil
        // the elapsed time, so both become 0.
        slot->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (auto* slot = TweenManager::FindRunning(*this)) {
        // The delay counts down on the chosen clock too.
        slot->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* slot = TweenManager::FindRunning(*this)) {
        // This counts plays in total: 0 and 1 both play once, and -5 is stored as -1. A tween with
        // no duration finishes at once even when set to loop forever.
        slot->loops = loops < 0 ? -1 : std::max(1, loops);
        slot->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(Callback<void()> callback) {
    if (auto* slot = TweenManager::FindRunning(*this)) {
        // One callback is held, so a second call replaces the first.
        slot->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(Callback<void()> callback) {
    if (auto* slot = TweenManager::FindRunning(*this)) {
        slot->onUpdate = std::move(callback);
        // Tells CallUpdate not to put the old callback back when this is called from inside it;
        // even an empty replacement then sticks.
        slot->updateReplaced = true;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* slot = TweenManager::FindRunning(*this)) {
        // Completing runs the setter and callbacks inside this call. A yoyo of 2 loops lands on
        // its start value, as its last loop ends there.
        TweenManager::End(*slot, complete);
    }
}

bool Tween::IsActive() const {
    return TweenManager::FindRunning(*this) != nullptr;
}

bool Tween::IsComplete() const {
    // Find rather than FindRunning, because an ended slot keeps its id and outcome until it is
    // reused.
    const auto* slot = TweenManager::Find(*this);
    return slot && slot->state == TweenManager::State::Completed;
}

int Tween::Kill(const Object* target, bool complete) {
    if (!World::HasCurrent()) {
        return 0;
    }
    auto* manager = World::Current().FindModule<TweenManager>();
    // A null target kills nothing, so tweens without an owner can only be stopped through their
    // handles.
    return manager ? manager->KillTarget(target, complete) : 0;
}

// ---- Values -----------------------------------------------------------------------------------

Tween Tween::Float(Object* target, float from, float to, float duration,
                   Callback<void(const float&)> setter) {
    // The empty getter makes ReadStart leave `from` as given here.
    return TweenManager::Start(
        target, TweenManager::Channel<float>{{}, std::move(setter), from, to}, duration);
}

template <TweenValue V>
Tween Tween::To(Object* target, std::type_identity_t<Callback<V()>> getter,
                std::type_identity_t<Callback<void(const V&)>> setter, V endValue, float duration) {
    if (!getter) {
        Log::Warning("Tween::To without a getter: the value starts at its end");
    }
    // The first endValue only fills the start until ReadStart replaces it from the getter.
    return TweenManager::Start(
        target, TweenManager::Channel<V>{std::move(getter), std::move(setter), endValue, endValue},
        duration);
}

// To is defined in this file, so each type TweenValue allows needs an instantiation here for
// callers elsewhere to link.
template Tween Tween::To<float>(Object*, Callback<float()>, Callback<void(const float&)>, float,
                                float);
template Tween Tween::To<glm::vec2>(Object*, Callback<glm::vec2()>,
                                    Callback<void(const glm::vec2&)>, glm::vec2, float);
template Tween Tween::To<glm::vec3>(Object*, Callback<glm::vec3()>,
                                    Callback<void(const glm::vec3&)>, glm::vec3, float);
template Tween Tween::To<glm::vec4>(Object*, Callback<glm::vec4()>,
                                    Callback<void(const glm::vec4&)>, glm::vec4, float);
template Tween Tween::To<glm::quat>(Object*, Callback<glm::quat()>,
                                    Callback<void(const glm::quat&)>, glm::quat, float);

// ---- Transforms -------------------------------------------------------------------------------

Tween Tween::Move(Transform& transform, const glm::vec3& worldTo, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.Position(); },
        [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }, worldTo, duration);
}

Tween Tween::LocalMove(Transform& transform, const glm::vec3& localTo, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }, localTo, duration);
}

Tween Tween::MoveX(Transform& transform, float worldX, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.Position().x; },
        [](Transform& t, float x) {
            // The position is read again on every frame, so y and z keep whatever others have set
            // since the last one.
            glm::vec3 position = t.Position();
            position.x = x;
            t.SetPosition(position);
        },
        worldX, duration);
}

Tween Tween::LocalMoveX(Transform& transform, float localX, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.LocalPosition().x; },
        [](Transform& t, float x) {
            t.SetLocalPosition({x, t.LocalPosition().y, t.LocalPosition().z});
        },
        localX, duration);
}

// The angles become one quaternion up front, so only the final orientation counts: a target three
// quarters of a turn away is reached by a quarter turn the other way, and a full turn shows no
// motion.
Tween Tween::Rotate(Transform& transform, const glm::vec3& worldEulerTo, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.Rotation(); },
        [](Transform& t, const glm::quat& q) { t.SetRotation(q); },
        Transform::EulerToQuaternion(worldEulerTo), duration);
}

Tween Tween::LocalRotate(Transform& transform, const glm::vec3& localEulerTo, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); },
        Transform::EulerToQuaternion(localEulerTo), duration);
}

Tween Tween::Scale(Transform& transform, const glm::vec3& to, float duration) {
    return LocalScale(transform, to, duration);
}

Tween Tween::Scale(Transform& transform, float uniformTo, float duration) {
    // Each axis eases from its own start to the same end: from (1, 2, 1) to 3, half progress gives
    // (2, 2.5, 2).
    return LocalScale(transform, glm::vec3(uniformTo), duration);
}

Tween Tween::LocalScale(Transform& transform, const glm::vec3& to, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }, to, duration);
}

Tween Tween::LocalScale(Transform& transform, float uniformTo, float duration) {
    return LocalScale(transform, glm::vec3(uniformTo), duration);
}

}  // namespace engine
