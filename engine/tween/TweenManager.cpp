#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

template <class V>
V Interpolate(const V& from, const V& to, float t) {
    // Written out rather than from + (to - from) * t so that t == 1 gives `to` exactly.
    return from * (1.f - t) + to * t;
}

// glm's slerp goes the short way round (q and -q are the same rotation); the ends are pinned so
// that a finished tween lands exactly on the rotation it was given.
glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float t) {
    if (t <= 0.f) {
        return from;
    }
    if (t >= 1.f) {
        return to;
    }
    return glm::slerp(from, to, t);
}

float CheckedSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds)) {
        return seconds;
    }
    Log::Warning(std::string("Tween ") + what + " is not a number; using 0");
    return 0.f;
}

}  // namespace

// ---- Storage ----------------------------------------------------------------------------------

Tween TweenManager::Start(Object* target, AnyChannel channel, float duration) {
    if (!World::HasCurrent()) {
        Log::Error("Tween made without a running world; it will not play");
        return {};
    }
    return World::Current().Module<TweenManager>().Insert(target, std::move(channel), duration);
}

Tween TweenManager::Insert(Object* target, AnyChannel channel, float duration) {
    std::uint32_t index;
    if (freeHead == freeSlots.size()) {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = freeSlots[freeHead++];
        // Dropping the used front in place keeps the capacity for the next frames.
        if (freeHead * 2 > freeSlots.size()) {
            freeSlots.erase(freeSlots.begin(), freeSlots.begin() + static_cast<long>(freeHead));
            freeHead = 0;
        }
    }
    Slot& slot = slots[index];
    slot.id = nextId++;
    slot.state = State::Running;
    slot.released = false;
    slot.target = Ref<Object>(target);
    slot.hasTarget = target != nullptr;
    slot.channel = std::move(channel);
    slot.duration = CheckedSeconds(duration, "duration");
    slot.createdOnTick = tick;
    return Tween(index, slot.id);
}

TweenManager::Slot* TweenManager::Find(const Tween& handle) {
    if (handle.id == 0 || !World::HasCurrent()) {
        return nullptr;
    }
    TweenManager* manager = World::Current().FindModule<TweenManager>();
    if (!manager || handle.slot >= manager->slots.size()) {
        return nullptr;
    }
    Slot& slot = manager->slots[handle.slot];
    return slot.id == handle.id ? &slot : nullptr;
}

TweenManager::Slot* TweenManager::FindRunning(const Tween& handle) {
    Slot* slot = Find(handle);
    return slot && slot->state == State::Running ? slot : nullptr;
}

void TweenManager::ReleaseEnded() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.state == State::Running || slot.released) {
            continue;
        }
        // Dropping the callbacks now frees what they captured; the outcome stays for handles.
        Slot ended;
        ended.id = slot.id;
        ended.state = slot.state;
        slot = std::move(ended);
        freeSlots.push_back(static_cast<std::uint32_t>(i));
    }
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(
        slots.begin(), slots.end(), [](const Slot& slot) { return slot.state == State::Running; }));
}

// ---- Playing ----------------------------------------------------------------------------------

void TweenManager::FrameTick() {
    ++tick;
    // Tweens made during the pass are appended or take slots freed on an earlier frame; either
    // way they are marked with this tick and wait for the next frame.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.state == State::Running && slot.createdOnTick != tick) {
            Advance(slot);
        }
    }
    ReleaseEnded();
}

void TweenManager::Advance(Slot& slot) {
    if (!Live(slot)) {
        slot.state = State::Killed;
        return;
    }
    float dt = slot.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    if (!slot.started) {
        slot.delay -= dt;
        if (slot.delay > 0.f) {
            return;
        }
        dt = -slot.delay;  // the part of this frame left after the delay
        slot.started = true;
        ReadStart(slot);
        if (!CanGoOn(slot)) {
            return;
        }
    }
    if (StepClock(slot, dt)) {
        Finish(slot);
    } else {
        Play(slot);
    }
}

bool TweenManager::StepClock(Slot& slot, float dt) {
    if (slot.duration <= 0.f) {
        return true;
    }
    slot.elapsed += dt;
    if (slot.elapsed < slot.duration) {
        return false;
    }
    // A long frame can pass over several loops of a short tween.
    const float wraps = std::floor(slot.elapsed / slot.duration);
    slot.elapsed = std::max(0.f, slot.elapsed - wraps * slot.duration);
    if (slot.loops < 0) {
        slot.loop = (slot.loop + static_cast<int>(std::fmod(wraps, 2.f))) % 2;
        return false;
    }
    if (wraps >= static_cast<float>(slot.loops - slot.loop)) {
        return true;
    }
    slot.loop += static_cast<int>(wraps);
    return false;
}

float TweenManager::Progress(const Slot& slot) {
    const float t = std::clamp(slot.elapsed / slot.duration, 0.f, 1.f);
    const bool backwards = slot.loopType == LoopType::Yoyo && slot.loop % 2 == 1;
    return EvaluateEase(slot.ease, backwards ? 1.f - t : t);
}

float TweenManager::FinalProgress(const Slot& slot) {
    // A yoyo played an even number of times ends back where it started.
    const bool backAtStart =
        slot.loopType == LoopType::Yoyo && slot.loops > 0 && slot.loops % 2 == 0;
    return backAtStart ? 0.f : 1.f;
}

void TweenManager::Play(Slot& slot) {
    Apply(slot, Progress(slot));
    if (CanGoOn(slot)) {
        CallUpdate(slot);
    }
}

void TweenManager::Finish(Slot& slot) {
    if (!Live(slot)) {
        slot.state = State::Killed;
        return;
    }
    // Marked first, so that anything the callbacks below do to this tween is a no-op.
    slot.state = State::Completed;
    if (!slot.started) {
        slot.started = true;
        ReadStart(slot);
    }
    Apply(slot, FinalProgress(slot));
    CallUpdate(slot);
    if (auto callback = std::exchange(slot.onComplete, nullptr)) {
        callback();
    }
}

void TweenManager::End(Slot& slot, bool complete) {
    if (complete) {
        Finish(slot);
    } else {
        slot.state = State::Killed;
    }
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) {
        return 0;
    }
    // Completions may start new tweens on the same target; those are left to run.
    const std::uint64_t newest = nextId;
    int count = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.state == State::Running && slot.id < newest && slot.target.Get() == target) {
            End(slot, complete);
            ++count;
        }
    }
    return count;
}

// ---- Values and callbacks ---------------------------------------------------------------------

void TweenManager::ReadStart(Slot& slot) {
    std::visit(
        [](auto& channel) {
            if (channel.getter) {
                channel.from = channel.getter();
            }
        },
        slot.channel);
}

void TweenManager::Apply(Slot& slot, float progress) {
    if (!Live(slot)) {
        return;
    }
    std::visit(
        [progress](auto& channel) {
            if (channel.setter) {
                channel.setter(Interpolate(channel.from, channel.to, progress));
            }
        },
        slot.channel);
}

void TweenManager::CallUpdate(Slot& slot) {
    if (!slot.onUpdate) {
        return;
    }
    // Called from a local, so the callback may replace itself without destroying the running
    // function; it goes back unless it was replaced meanwhile.
    slot.updateReplaced = false;
    auto callback = std::exchange(slot.onUpdate, nullptr);
    callback();
    if (!slot.updateReplaced) {
        slot.onUpdate = std::move(callback);
    }
}

bool TweenManager::Live(const Slot& slot) {
    return !slot.hasTarget || slot.target.Get() != nullptr;
}

}  // namespace engine
