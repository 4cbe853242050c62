#pragma once

#include <concepts>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>

#include "engine/core/Callback.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class TweenManager;

// What a loop does when it reaches the end: jump back to the start, or play back to it.
enum class LoopType { Restart, Yoyo };

// The kinds of value a tween can animate. Rotations take the shortest way round.
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, glm::vec2> ||
    std::same_as<V, glm::vec3> || std::same_as<V, glm::vec4> || std::same_as<V, glm::quat>;

// A handle to a tween run by the current world's TweenManager. Copies are cheap and all name the
// same tween; once it has finished or been killed every call on a handle does nothing, so a
// stale handle is harmless. A default-made handle names no tween.
//
// A tween starts counting on the tween phase of the frame it is made in (or of the next frame
// when it is made inside a tween callback), waits out its delay, reads its start value, then
// eases towards its end value (OutQuad unless told otherwise). Each tween belongs to a target
// object: killing by target stops them all, and a tween whose target is destroyed stops at its
// next update without touching it or calling back. A null target makes a tween nobody owns.
class Tween {
public:
    Tween() = default;

    // Setters apply to a running tween; the delay only counts before the tween has started.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // True: run on unscaled time, so a time scale of 0 (pause) does not stop it.
    Tween& SetUpdate(bool unscaled);
    // The number of times the tween plays; 0 counts as 1 and any negative number as forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Called once, when the tween has played to its end (never for a killed one).
    Tween& OnComplete(Callback<void()> callback);
    // Called after every frame the value was set, the final one included.
    Tween& OnUpdate(Callback<void()> callback);

    // Stops the tween. With `complete` it first jumps to its end value (where its last loop
    // ends) and calls its completion.
    void Kill(bool complete = false);
    bool IsActive() const;
    // Whether the tween played to its end (or was killed with `complete`). Its storage is handed
    // to a later tween once it has ended, after which this reads false: react with OnComplete
    // rather than by polling.
    bool IsComplete() const;

    // Kills every running tween of `target` (see Kill); returns how many.
    static int Kill(const Object* target, bool complete = false);

    // A plain number from `from` to `to`. An empty setter makes a timer that only calls back.
    // The setter is taken in the form the manager stores, so it is not wrapped (and allocated)
    // a second time; a lambda taking a float converts to it as well.
    static Tween Float(Object* target, float from, float to, float duration,
                       Callback<void(const float&)> setter);
    // Any animatable value through a getter and a setter. The start value is read from the
    // getter when the tween starts, after its delay, so chained tweens pick up where the value
    // is by then. V is taken from `endValue`; write 1.f rather than 1.0.
    template <TweenValue V>
    static Tween To(Object* target, std::type_identity_t<Callback<V()>> getter,
                    std::type_identity_t<Callback<void(const V&)>> setter, V endValue,
                    float duration);

    // Transform tweens; their target is the transform itself. The axis tweens leave the other
    // axes free for others to change meanwhile.
    static Tween Move(Transform& transform, const glm::vec3& worldTo, float duration);
    static Tween LocalMove(Transform& transform, const glm::vec3& localTo, float duration);
    static Tween MoveX(Transform& transform, float worldX, float duration);
    static Tween LocalMoveX(Transform& transform, float localX, float duration);
    static Tween Rotate(Transform& transform, const glm::vec3& worldEulerTo, float duration);
    static Tween LocalRotate(Transform& transform, const glm::vec3& localEulerTo, float duration);
    // Scale is the local scale: there is no world scale to set.
    static Tween Scale(Transform& transform, const glm::vec3& to, float duration);
    static Tween Scale(Transform& transform, float uniformTo, float duration);
    static Tween LocalScale(Transform& transform, const glm::vec3& to, float duration);
    static Tween LocalScale(Transform& transform, float uniformTo, float duration);

private:
    friend class TweenManager;

    Tween(std::uint32_t slot, std::uint64_t id) : slot(slot), id(id) {}

    std::uint32_t slot = 0;
    // Unique in the process, so a handle never mistakes a later tween in its slot (or a tween
    // of a later world) for its own. 0: no tween.
    std::uint64_t id = 0;
};

}  // namespace engine
