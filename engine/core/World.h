#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WorldModule.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class PreferenceStore;

// The running game: owns every object, the scenes, the clock, the routines and the engine's
// modules, and runs the game in ticks of one length, as many per Step as its frame covers. Exactly
// one world is current at a time; making one makes it current, so each test gets a fresh engine.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent() { return current != nullptr; }

    // One display frame of `frameDelta` seconds: every tick its time covers (see BeginFrame),
    // each running the phases of a tick in order, then the phases of the frame.
    void Step(double frameDelta);
    // The same in parts, for a loop that feeds input before each tick. BeginFrame adds the
    // frame's time to the clock and returns how many ticks of Time::tickDeltaTime are due, at
    // most Time::maximumTicksPerFrame; due ticks beyond that are dropped, and counted.
    int BeginFrame(double frameDelta);
    void Tick();
    void EndFrame();
    // Hears the start of every phase of every tick and frame: a profiler's clock, a test's
    // journal.
    void SetPhaseObserver(std::function<void(FramePhase)> observer) {
        phaseObserver = std::move(observer);
    }
    // Steps frames of `frameDelta` until `seconds` of unscaled time have passed.
    void RunFor(double seconds, double frameDelta = 1.0 / 60.0);
    // How far the clock has gone from the last tick towards the next, 0 to 1: drawing blends
    // each pose between its last two ticks by this much, so motion is smooth at any display
    // rate while the game itself moves only in ticks.
    float TickBlend() const;
    // Ticks a stall left behind that were never run.
    long long DroppedTicks() const { return droppedTicks; }
    // Application-quit step of every component, then the store is saved.
    void Quit();
    // A request from the game to end the application after this frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // The platform reports the application going to the background and back; each change
    // reaches the pause step of every awoken component once.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused; }
    // Outside pointer input waits here for the input phase of the next tick, so a press lands
    // at the same place of the tick whether a window, the bot or a script made it.
    void QueuePointer(const PointerInput& input) { pendingPointers.push_back(input); }

    SceneManager& Scenes() { return scenes; }
    RoutineScheduler& Routines() { return routines; }
    PreferenceStore& Prefs() { return *prefs; }
    void SetPrefs(std::unique_ptr<PreferenceStore> store);

    template <class T>
    T& Module();
    template <class T>
    T* FindModule() const;

    template <class T>
    T* FindFirstObjectOfType() const;
    // Every live object, in creation order (for renderers and tools).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

    // While a scope is open, creation and enable steps wait until the outermost one closes,
    // so that a builder can finish wiring a tree before any of it wakes up.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world;
    };

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Object;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> object);
    void OnAttached(Component& component);
    // Creation and enable steps for a component that has become active.
    void BringUp(Component& component);
    // Disable step; a deactivation also ends the behaviour's routines.
    void BringDown(Component& component, bool deactivating);
    void RefreshEnabled(Behaviour& behaviour);
    void FlushPendingAwakes();

    void QueueDestroy(Object& object);
    void DestroyNow(Object& object);
    void DestroyGameObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyAllIn(Scene& scene);
    void MakeKept(GameObject& object);

    template <class Call>
    void ForEachAwokenComponent(Call call);
    void RunPhase(FramePhase phase);
    void RunModules(FramePhase phase);
    void DeliverPointers();
    void RunFixedSteps();
    void RunPendingStarts();
    void RunFixedStep();
    void RunUpdates();
    void ProcessDestroys();
    void ReleaseDead();

    static inline World* current = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Ref<Behaviour>> behaviours;
    std::vector<Ref<Behaviour>> pendingStarts;
    std::vector<Ref<Component>> pendingAwakes;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldModule>>> modules;
    std::array<std::vector<WorldModule*>, kFramePhaseCount> phaseModules;
    std::vector<PointerInput> pendingPointers;
    std::function<void(FramePhase)> phaseObserver;
    SceneManager scenes;
    RoutineScheduler routines;
    std::unique_ptr<PreferenceStore> prefs;
    double fixedAccumulator = 0.0;
    // Unscaled time given by frames and not yet run as ticks, under one tick.
    double tickAccumulator = 0.0;
    // This tick's delta on scaled time, at full precision for the fixed-step accumulator.
    double scaledDelta = 0.0;
    long long droppedTicks = 0;
    int buildDepth = 0;
    bool hasDead = false;
    bool quitRequested = false;
    bool applicationPaused = false;
};

template <class T>
T* World::FindModule() const {
    for (const auto& [type, module] : modules) {
        if (type == std::type_index(typeid(T))) {
            return static_cast<T*>(module.get());
        }
    }
    return nullptr;
}

template <class T>
T& World::Module() {
    static_assert(std::is_base_of_v<WorldModule, T>);
    if (T* found = FindModule<T>()) {
        return *found;
    }
    modules.emplace_back(std::type_index(typeid(T)), std::make_unique<T>());
    T& made = static_cast<T&>(*modules.back().second);
    constexpr std::optional<FramePhase> phase = T::kPhase;
    if constexpr (phase.has_value()) {
        phaseModules[static_cast<std::size_t>(*phase)].push_back(&made);
    }
    return made;
}

template <class T>
T* World::FindFirstObjectOfType() const {
    for (const auto& object : objects) {
        if (object->IsAlive() && object->ActiveInHierarchy()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
T* Object::FindFirstObjectOfType() {
    return World::Current().FindFirstObjectOfType<T>();
}

}  // namespace engine
