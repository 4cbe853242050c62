#pragma once

#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"
#include "engine/tween/Tween.h"

namespace engine {

// Runs the world's tweens in the tween phase of each frame (after the routines), so every value
// change and callback happens on the main thread. Made by the first tween of a world; game code
// talks to it through Tween.
//
// Callbacks may start and kill tweens freely: a slot is only reused after the frame's pass over
// all tweens, when no callback of its old tween can still be running.
class TweenManager : public WorldModule {
public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;

    void FrameTick() override;

    int ActiveCount() const;
    // Storage slots made so far; ended tweens hand theirs on, so this stays at the most tweens
    // that were ever alive together.
    int SlotCount() const { return static_cast<int>(slots.size()); }

private:
    friend class Tween;

    template <class V>
    struct Channel {
        // Empty when the start value was given up front.
        Callback<V()> getter;
        // Empty for a tween that only counts time.
        Callback<void(const V&)> setter;
        V from;
        V to;
    };
    using AnyChannel = std::variant<Channel<float>, Channel<glm::vec2>, Channel<glm::vec3>,
                                    Channel<glm::vec4>, Channel<glm::quat>>;

    enum class State : std::uint8_t { Running, Completed, Killed };

    struct Slot {
        std::uint64_t id = 0;
        State state = State::Killed;
        // Back in the free list; the id and state stay for stale handles to read.
        bool released = true;
        Ref<Object> target;
        bool hasTarget = false;
        AnyChannel channel;
        Callback<void()> onComplete;
        Callback<void()> onUpdate;
        // Tells a running update callback that it was replaced meanwhile.
        bool updateReplaced = false;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        bool unscaled = false;
        bool started = false;
        int loops = 1;
        // The loop being played; only its parity is kept for endless loops.
        int loop = 0;
        float duration = 0.f;
        // Left to wait before the start; only counts down until then.
        float delay = 0.f;
        float elapsed = 0.f;
        std::uint64_t createdOnTick = 0;
    };

    // Adds a tween to the current world's manager; an empty handle when there is no world.
    static Tween Start(Object* target, AnyChannel channel, float duration);
    Tween Insert(Object* target, AnyChannel channel, float duration);
    // The slot of a handle's tween while it has not been handed on, else nullptr.
    static Slot* Find(const Tween& handle);
    static Slot* FindRunning(const Tween& handle);
    int KillTarget(const Object* target, bool complete);

    static void Advance(Slot& slot);
    static void End(Slot& slot, bool complete);
    static void Finish(Slot& slot);
    static void Play(Slot& slot);
    static bool StepClock(Slot& slot, float dt);
    static float Progress(const Slot& slot);
    static float FinalProgress(const Slot& slot);
    static void ReadStart(Slot& slot);
    static void Apply(Slot& slot, float progress);
    static void CallUpdate(Slot& slot);
    static bool Live(const Slot& slot);
    static bool CanGoOn(const Slot& slot) { return slot.state == State::Running && Live(slot); }
    void ReleaseEnded();

    static inline std::uint64_t nextId = 1;
    // A deque keeps slots in place while callbacks add tweens during the pass.
    std::deque<Slot> slots;
    // Oldest first, so an ended tween's outcome stays readable for as long as possible. A
    // vector read from `freeHead` on keeps its storage, so reuse allocates nothing once warm.
    std::vector<std::uint32_t> freeSlots;
    std::size_t freeHead = 0;
    std::uint64_t tick = 0;
};

}  // namespace engine
