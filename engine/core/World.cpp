/*
 * Turns display time into a whole number of equal ticks and runs each tick's phases in order, then
 * the phases that belong to the frame. Components move through one lifecycle here: attached,
 * awoken, enabled, started, updated, disabled, destroyed, released, with flags on the component
 * keeping steps from repeating. Callbacks may create or destroy things at almost every point, so
 * loops go by index, new work goes to pending lists, and lists hold Refs that are tested before
 * use. Destruction marks objects dead first; their memory goes later, in ReleaseDead, so raw
 * pointers held during a pass stay valid.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/StorageSync.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

World::World() : scenes(*this), prefs(std::make_unique<PreferenceStore>()) {
    assert(current == nullptr && "one world at a time");
    current = this;
    Time::Reset();
}

// Everything is marked dead before anything is freed, so a destructor that checks a neighbour
// finds it dead. The current pointer is cleared last, because destructors run by the two clear
// calls may still ask for the current world.
World::~World() {
    // Objects go without their destruction steps: the process, or the test, is over.
    for (auto& object : objects) {
        object->MarkDead();
        for (auto& component : object->components) {
            component->MarkDead();
        }
    }
    objects.clear();
    modules.clear();
    current = nullptr;
}

World& World::Current() {
    assert(current != nullptr && "no world is running");
    return *current;
}

// The store must not be null: the StoreFlush phase and Quit use it without a test. The former
// store is destroyed here without a Flush or Save call first.
void World::SetPrefs(std::unique_ptr<PreferenceStore> store) {
    prefs = std::move(store);
}

void World::Step(double frameDelta) {
    const int ticks = BeginFrame(frameDelta);
    for (int i = 0; i < ticks; ++i) {
        Tick();
    }
    EndFrame();
}

// With ticks of 0.02 s, an empty accumulator and a frame of 0.05 s, two ticks are due and 0.01 s
// waits for the next frame. A negative frame time counts as zero.
int World::BeginFrame(double frameDelta) {
    tickAccumulator += std::max(0.0, frameDelta);
    // The slack keeps float rounding from dropping a tick at exact multiples.
    const double due = std::floor((tickAccumulator + 1e-9) / Time::tickDeltaTime);
    // Every due tick is taken off here, before the cap, so dropped ticks do not come back in later
    // frames: with 10 due and a maximum of 4, 4 run and 6 are counted as dropped. The clamp
    // removes the tiny negative remainder the slack can leave.
    tickAccumulator = std::max(0.0, tickAccumulator - due * Time::tickDeltaTime);
    if (due > Time::maximumTicksPerFrame) {
        droppedTicks += static_cast<long long>(due) - Time::maximumTicksPerFrame;
        return Time::maximumTicksPerFrame;
    }
    return static_cast<int>(due);
}

void World::Tick() {
    const double dt = Time::tickDeltaTime;
    // A negative time scale counts as a stop. Unscaled time advances by the full tick either way.
    const double scaled = dt * std::max(0.f, Time::timeScale);
    scaledDelta = scaled;
    Time::unscaledDeltaTime = static_cast<float>(dt);
    // Sums are kept in double and copied to float, so rounding errors do not pile up over a long
    // session. The clock is complete before the first module or phase reads it.
    Time::unscaledTimeAsDouble += dt;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::deltaTime = static_cast<float>(scaled);
    Time::timeAsDouble += scaled;
    Time::time = static_cast<float>(Time::timeAsDouble);
    ++Time::frameCount;

    // By index with the size read anew, since a hook may make a module and the vector may then
    // move; a module made here still gets its call in this pass.
    for (std::size_t i = 0; i < modules.size(); ++i) {
        modules[i].second->BeforeTick();
    }
    for (std::size_t phase = 0; phase <= static_cast<std::size_t>(kLastTickPhase); ++phase) {
        RunPhase(static_cast<FramePhase>(phase));
    }
    for (std::size_t i = 0; i < modules.size(); ++i) {
        modules[i].second->AfterTick();
    }
}

// Runs once per frame even when no tick was due, so the work of these phases does not depend on
// the tick count.
void World::EndFrame() {
    for (std::size_t phase = static_cast<std::size_t>(kLastTickPhase) + 1; phase < kFramePhaseCount;
         ++phase) {
        RunPhase(static_cast<FramePhase>(phase));
    }
}

void World::RunPhase(FramePhase phase) {
    if (phaseObserver) {
        phaseObserver(phase);
    }
    switch (phase) {
        case FramePhase::Input:
            DeliverPointers();
            break;
        case FramePhase::Starts:
            RunPendingStarts();
            break;
        case FramePhase::FixedSteps:
            RunFixedSteps();
            return;  // its modules run inside each fixed step
        case FramePhase::Updates:
            RunUpdates();
            break;
        case FramePhase::Routines:
            routines.Tick();
            break;
        case FramePhase::Tweens:
        case FramePhase::Particles:
        case FramePhase::ServiceEvents:
        case FramePhase::Audio:
            break;  // only modules
        case FramePhase::Destroys:
            ProcessDestroys();
            break;
        case FramePhase::SceneLoads:
            scenes.ProcessPending();
            break;
        case FramePhase::StoreFlush:
            prefs->Flush();
            StorageSync::Commit();
            break;
        case FramePhase::Release:
            ReleaseDead();
            break;
    }
    // The world's own work of a phase comes first, so modules of that phase see its results.
    RunModules(phase);
}

// Indexes, not iterators: a module's tick may make another module.
void World::RunModules(FramePhase phase) {
    // The reference stays good while modules are added, because the array does not move and the
    // inner vector grows in place. A module added to this same phase is ticked in this pass.
    const std::vector<WorldModule*>& list = phaseModules[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->FrameTick();
    }
}

void World::DeliverPointers() {
    if (pendingPointers.empty()) {
        return;
    }
    // Taken out first: a handler that queues more input queues it for the next tick.
    std::vector<PointerInput> batch;
    batch.swap(pendingPointers);
    EventSystem& events = Module<EventSystem>();
    for (const PointerInput& input : batch) {
        switch (input.kind) {
            case PointerInput::Kind::Down:
                events.PointerDown(input.position, input.pointerId);
                break;
            case PointerInput::Kind::Move:
                events.PointerMove(input.position, input.pointerId);
                break;
            case PointerInput::Kind::Up:
                events.PointerUp(input.position, input.pointerId);
                break;
        }
    }
}

// With fixed steps of 0.02 s, a scaled tick of 0.05 s gives two steps and carries 0.01 s over. The
// step length must be positive or the loop would not end.
void World::RunFixedSteps() {
    fixedAccumulator += scaledDelta;
    // The slack keeps float rounding from dropping a step at exact multiples.
    while (fixedAccumulator + 1e-9 >= Time::fixedDeltaTime) {
        fixedAccumulator -= Time::fixedDeltaTime;
        RunFixedStep();
    }
}

float World::TickBlend() const {
    return static_cast<float>(std::clamp(tickAccumulator / Time::tickDeltaTime, 0.0, 1.0));
}

void World::RunFor(double seconds, double frameDelta) {
    const double end = Time::unscaledTimeAsDouble + seconds - 1e-9;
    while (Time::unscaledTimeAsDouble < end) {
        Step(frameDelta);
    }
}

// Indexes, not iterators: a callback may create objects or components.
template <class Call>
void World::ForEachAwokenComponent(Call call) {
    // The references survive growth of the lists because objects and components are held by
    // pointer. Components on inactive objects are included if they were awoken earlier.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject& object = *objects[i];
        for (std::size_t c = 0; c < object.components.size(); ++c) {
            Component& component = *object.components[c];
            if (component.IsAlive() && component.awoken) {
                call(component);
            }
        }
    }
}

void World::Quit() {
    ForEachAwokenComponent([](Component& component) { component.OnApplicationQuit(); });
    // Destroys queued by the quit handlers run before the save, so preferences written in
    // OnDestroy are stored too.
    ProcessDestroys();
    prefs->Save();
}

void World::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused) {
        return;
    }
    // Set before the callbacks, so a handler that asks for the paused state gets the new one.
    applicationPaused = paused;
    ForEachAwokenComponent(
        [paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::RunPendingStarts() {
    // Starts may create objects whose own starts must also run before their first update.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Behaviour* behaviour = pendingStarts[i].Get();
        if (behaviour && !behaviour->started && behaviour->IsActiveAndEnabled()) {
            // Set before the call, so a pass entered again from inside Start would not start it
            // twice.
            behaviour->started = true;
            behaviour->Start();
        }
    }
    // Behaviours that are inactive or disabled stay in the list. BringUp adds a behaviour once, at
    // its awakening, so removing it here unstarted would mean it never starts.
    std::erase_if(pendingStarts, [](const Ref<Behaviour>& ref) {
        const Behaviour* behaviour = ref.Get();
        return !behaviour || behaviour->started;
    });
}

void World::RunFixedStep() {
    Time::inFixedStep = true;
    // Code that reads deltaTime inside a fixed step gets the fixed length; the tick's own value is
    // put back at the end for the phases that follow.
    const float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    const std::vector<WorldModule*>& fixed =
        phaseModules[static_cast<std::size_t>(FramePhase::FixedSteps)];
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours[i].Get();
        if (behaviour && behaviour->started && behaviour->IsActiveAndEnabled()) {
            behaviour->FixedUpdate();
        }
    }
    // Modules step after the FixedUpdate calls, so they work on what those calls have just
    // changed.
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        fixed[i]->FixedStep(Time::fixedDeltaTime);
    }
    Time::deltaTime = frameDelta;
    Time::inFixedStep = false;
}

void World::RunUpdates() {
    // Behaviours made during the updates wait for their start step in the next frame.
    const std::size_t count = behaviours.size();
    // Each entry is tested at its turn, so a behaviour disabled or destroyed earlier in this pass
    // is skipped.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours[i].Get();
        if (behaviour && behaviour->started && behaviour->IsActiveAndEnabled()) {
            behaviour->Update();
        }
    }
}

// ---- creation, activation --------------------------------------------------------------

void World::Adopt(std::unique_ptr<GameObject> object) {
    objects.push_back(std::move(object));
}

// Behaviours are registered even on an inactive object, since the update loops test for activity
// themselves. Awake waits until the object is active.
void World::OnAttached(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours.emplace_back(behaviour);
    }
    if (component.gameObject->ActiveInHierarchy()) {
        BringUp(component);
    }
}

// Awake runs once in a component's life, OnEnable once per enabled period. Awake does not depend
// on the enabled state: a disabled behaviour on an active object is awoken but gets no OnEnable.
void World::BringUp(Component& component) {
    if (!component.awoken) {
        if (buildDepth > 0) {
            pendingAwakes.emplace_back(&component);
            return;
        }
        // Set before Awake, so an Awake that changes its own active or enabled state can come back
        // here without being run again.
        component.awoken = true;
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            pendingStarts.emplace_back(behaviour);
        }
        component.Awake();
    }
    // Tested after Awake, which may have disabled the component or, by a nested call, already
    // delivered OnEnable.
    if (!component.enableDelivered && component.IsActiveAndEnabled()) {
        component.enableDelivered = true;
        component.OnEnable();
    }
}

void World::BringDown(Component& component, bool deactivating) {
    // Pairs each OnDisable with an earlier OnEnable; a component that never got the one does not
    // get the other.
    if (component.enableDelivered) {
        component.enableDelivered = false;
        component.OnDisable();
    }
    // Outside the test above, so a behaviour that was disabled earlier and still has routines
    // loses them when its object goes inactive. Disabling alone leaves routines running.
    if (deactivating) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            routines.StopAll(*behaviour);
        }
    }
}

void World::RefreshEnabled(Behaviour& behaviour) {
    if (!behaviour.gameObject->ActiveInHierarchy()) {
        return;
    }
    if (behaviour.Enabled()) {
        BringUp(behaviour);
    } else {
        BringDown(behaviour, false);
    }
}

World::BuildScope::BuildScope(World& world) : world(world) {
    ++world.buildDepth;
}

World::BuildScope::~BuildScope() {
    // The depth is already zero when the flush runs; otherwise BringUp would put the components
    // back on the list instead of waking them.
    if (--world.buildDepth == 0) {
        world.FlushPendingAwakes();
    }
}

void World::FlushPendingAwakes() {
    // Creation steps may build more objects; those join the end of the list.
    for (std::size_t i = 0; i < pendingAwakes.size(); ++i) {
        // If an Awake opens and closes a scope of its own, the inner flush wakes the rest and
        // clears the list, and this loop then ends. Components the builder left on inactive
        // objects are dropped from the list unawoken.
        Component* component = pendingAwakes[i].Get();
        if (component && !component->awoken && component->gameObject->ActiveInHierarchy()) {
            BringUp(*component);
        }
    }
    pendingAwakes.clear();
}

// ---- destruction -----------------------------------------------------------------------

void World::QueueDestroy(Object& object) {
    destroyQueue.emplace_back(&object);
}

void World::ProcessDestroys() {
    // Destruction steps may destroy more; keep going until nothing is queued.
    while (!destroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        // Swapped out so that destroys queued by OnDestroy do not disturb the loop. An object
        // queued twice is harmless: the second entry is null or is turned away by the checks in
        // the destroy functions.
        batch.swap(destroyQueue);
        for (auto& ref : batch) {
            if (Object* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

void World::DestroyNow(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    } else {
        Log::Warning("Destroy ignored: '" + object.Name() + "' is not a scene object");
    }
}

namespace {
// Parents are listed before their children, so disable and destroy steps reach a parent first.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectSubtree(child->GetGameObject(), out);
    }
}
}  // namespace

void World::DestroyGameObjectNow(GameObject& root) {
    if (!root.IsAlive() || root.destroyQueued) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // The whole subtree is marked before any callback, so a handler that destroys a child of the
    // same tree does not start a second destruction.
    for (GameObject* node : subtree) {
        node->destroyQueued = true;
    }
    // Every component is disabled before the first OnDestroy, so no destruction step runs beside a
    // part of the tree still waiting for its OnDisable.
    for (GameObject* node : subtree) {
        for (std::size_t c = 0; c < node->components.size(); ++c) {
            BringDown(*node->components[c], true);
        }
    }
    for (GameObject* node : subtree) {
        for (std::size_t c = 0; c < node->components.size(); ++c) {
            Component& component = *node->components[c];
            // A component never awoken gets no OnDestroy, and one that a handler destroyed on its
            // own during these passes has had its turn already.
            if (component.awoken && component.IsAlive()) {
                component.OnDestroy();
            }
        }
    }
    // Only the root is unhooked, since the links inside the subtree die together. This comes after
    // the callbacks, which can still see the tree in its place.
    root.GetTransform().SiblingList().erase(std::find(root.GetTransform().SiblingList().begin(),
                                                      root.GetTransform().SiblingList().end(),
                                                      &root.GetTransform()));
    root.GetTransform().parent = nullptr;
    root.GetTransform().MarkStale();
    for (GameObject* node : subtree) {
        for (auto& component : node->components) {
            component->MarkDead();
        }
        node->MarkDead();
    }
    hasDead = true;
}

void World::DestroyComponentNow(Component& component) {
    if (!component.IsAlive() || component.destroyQueued) {
        return;
    }
    if (dynamic_cast<Transform*>(&component) == &component.GetTransform()) {
        Log::Warning("Destroy ignored: a transform goes only with its object '" +
                     component.GetGameObject().Name() + "'");
        return;
    }
    component.destroyQueued = true;
    BringDown(component, true);
    if (component.awoken) {
        component.OnDestroy();
    }
    component.MarkDead();
    hasDead = true;
}

void World::DestroyAllIn(Scene& scene) {
    // A copy, because each destruction takes its root out of the list. A root destroyed by
    // another's handler is still in memory and is skipped as dead.
    std::vector<Transform*> roots = scene.roots;
    for (Transform* root : roots) {
        DestroyGameObjectNow(root->GetGameObject());
    }
}

void World::ReleaseDead() {
    if (!hasDead) {
        return;
    }
    // Dead components of living objects go first, then dead objects with their remaining
    // components. The erasures keep the order of the survivors, so the object list stays in
    // creation order.
    hasDead = false;
    for (auto& object : objects) {
        std::erase_if(object->components, [](const auto& c) { return !c->IsAlive(); });
    }
    std::erase_if(objects, [](const auto& object) { return !object->IsAlive(); });
    std::erase_if(behaviours, [](const Ref<Behaviour>& ref) { return !ref; });
}

void World::MakeKept(GameObject& object) {
    // The whole tree moves, not just the given object: keeping a child also keeps its ancestors
    // and their other children.
    Transform& root = *object.GetTransform().Root();
    Scene& kept = scenes.KeptScene();
    if (root.GetGameObject().scene == &kept) {
        return;
    }
    auto& siblings = root.SiblingList();
    siblings.erase(std::find(siblings.begin(), siblings.end(), &root));
    kept.roots.push_back(&root);
    root.GetGameObject().SetSceneRecursive(&kept);
}

// ---- Object's static operations ---------------------------------------------------------

void Object::Destroy(Object* object) {
    // The object stays alive and keeps updating until the queue is processed. Null and dead
    // objects are ignored.
    if (object && object->IsAlive()) {
        World::Current().QueueDestroy(*object);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object && object->IsAlive()) {
        // The disable and destroy steps run before this returns, but the memory stays until
        // ReleaseDead.
        World::Current().DestroyNow(*object);
    }
}

void Object::DontDestroyOnLoad(Object* object) {
    // A component stands for its object. Null passes through both casts and does nothing.
    if (auto* component = dynamic_cast<Component*>(object)) {
        object = &component->GetGameObject();
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object); gameObject && gameObject->IsAlive()) {
        World::Current().MakeKept(*gameObject);
    }
}

GameObject& Object::Instantiate(const Template& original, Transform* parent) {
    return original.Instantiate(parent);
}

}  // namespace engine
