/*
 * Checks the order in which components receive their lifecycle steps as objects are created,
 * activated, destroyed, built from templates and carried across scene loads. Probes write each
 * step into the fixture's journal, the tests advance frames through the world, and Take returns
 * what was noted since the last call. A test that calls Take and drops the result does so to clear
 * the setup steps before the part it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Records every lifecycle step as "<object>.<step>" into a shared journal.
class Probe : public Behaviour {
public:
    // The journal is borrowed, and it must be set before the first step is noted because Note
    // writes through it unchecked.
    explicit Probe(std::vector<std::string>* journal) : journal(journal) {}
    std::vector<std::string>* journal;
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Only the first update is noted, so a test may run many frames and still compare against
        // a short, fixed list.
        if (updates++ == 0) {
            Note("Update");
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    // The name is read at the moment of the step, so the game object must still be reachable even
    // during OnDestroy.
    void Note(const char* step) { journal->push_back(GetGameObject().Name() + "." + step); }
};

class LifecycleTest : public ::testing::Test {
protected:
    Probe& AddProbe(GameObject& object) { return object.AddComponent<Probe>(&journal); }
    // The exchange leaves an empty journal behind, so the next Take holds later steps only.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    World world;
    std::vector<std::string> journal;
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject& a = GameObject::Create("A");
    AddProbe(a);
    // Both steps ran inside AddComponent, before any frame.
    EXPECT_EQ(Take(), (Steps{"A.Awake", "A.OnEnable"}));
    world.Step(1 / 60.);
    world.Step(1 / 60.);
    // Two frames give one Start, and the second update is counted but not noted.
    EXPECT_EQ(Take(), (Steps{"A.Start", "A.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndNeverStartsWhileInactive) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.GetTransform());
    // The parent goes inactive before the probe is added; otherwise the probe would wake at once
    // inside AddComponent.
    parent.SetActive(false);
    Probe& probe = AddProbe(child);
    world.RunFor(0.5);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(probe.HasStarted());

    parent.SetActive(true);
    world.Step(1 / 60.);
    // Activating the parent is enough to wake the child's component, and the following frame adds
    // Start and Update.
    EXPECT_EQ(Take(), (Steps{"C.Awake", "C.OnEnable", "C.Start", "C.Update"}));
}

TEST_F(LifecycleTest, DisablingAndReactivatingPairsEnableAndDisableWithoutSecondAwake) {
    GameObject& a = GameObject::Create("A");
    Probe& probe = AddProbe(a);
    world.Step(1 / 60.);
    Take();
    probe.SetEnabled(false);
    // Disabling twice must give one OnDisable, and deactivating the already disabled probe's
    // object must add none. Enabling it on the inactive object is silent too, so the single
    // OnEnable comes from the last SetActive.
    probe.SetEnabled(false);
    a.SetActive(false);
    probe.SetEnabled(true);  // still inactive: no enable step yet
    a.SetActive(true);
    EXPECT_EQ(Take(), (Steps{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroysSubtree) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.GetTransform());
    AddProbe(parent);
    AddProbe(child);
    world.Step(1 / 60.);
    Take();
    Ref<GameObject> childRef(child);
    Object::Destroy(parent);
    // Destroy has only scheduled the removal, so references into the subtree still hold until the
    // frame ends.
    EXPECT_TRUE(childRef);
    world.Step(1 / 60.);
    EXPECT_FALSE(childRef);
    const Steps steps = Take();
    // Only the last four entries are compared: the whole subtree is disabled first, parent before
    // child, and only then destroyed in the same order.
    const Steps tail(steps.end() - 4, steps.end());
    EXPECT_EQ(tail, (Steps{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoDestructionStep) {
    GameObject& a = GameObject::Create("A");
    // Deactivating first keeps Awake from running, and a component that never woke gets no
    // OnDestroy.
    a.SetActive(false);
    AddProbe(a);
    Object::DestroyImmediate(a);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ApplicationPauseReachesAwokenComponentsOncePerChange) {
    AddProbe(GameObject::Create("A"));
    GameObject& asleep = GameObject::Create("B");
    asleep.SetActive(false);
    AddProbe(asleep);
    Take();
    world.SetApplicationPaused(true);
    // Repeating the current state is no change, so it adds no second Pause. B never woke and
    // therefore hears of neither change.
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(Take(), (Steps{"A.Pause", "A.Resume"}));
    EXPECT_FALSE(world.ApplicationPaused());
}

// Destroys another object from its frame callback; that object must still finish the frame.
class Killer : public Behaviour {
public:
    Ref<GameObject> victim;

protected:
    void Update() override { Destroy(victim.Get()); }
};

TEST_F(LifecycleTest, DestroyingAnotherObjectDuringUpdateIsSafeAndDeferred) {
    GameObject& killer = GameObject::Create("K");
    GameObject& victim = GameObject::Create("V");
    Probe& probe = AddProbe(victim);
    killer.AddComponent<Killer>().victim = victim;
    // This reference shows that the component goes away together with its object by the end of the
    // frame.
    Ref<Probe> probeRef(probe);
    world.Step(1 / 60.);
    EXPECT_FALSE(probeRef);
    const Steps steps = Take();
    EXPECT_EQ(steps.back(), "V.OnDestroy");
    // The update may stand anywhere in the journal, so the test does not depend on which of the
    // two objects updates first.
    EXPECT_NE(std::find(steps.begin(), steps.end(), "V.Update"), steps.end());
}

TEST_F(LifecycleTest, TemplateWakesTreeOnlyAfterTheBuilderWiredIt) {
    Template recipe("Gate", [&](Transform* parent) -> GameObject& {
        GameObject& root = GameObject::Create("Gate", parent);
        // The journal starts as null and is set one call later, so an Awake inside AddComponent
        // would write through a null pointer. This works only because waking is held back until
        // the builder returns.
        root.AddComponent<Probe>(nullptr).journal = &journal;
        GameObject::Create("Sign", &root.GetTransform()).AddComponent<Probe>(&journal);
        EXPECT_TRUE(journal.empty()) << "woke before the builder finished";
        return root;
    });
    GameObject& copy = Object::Instantiate(recipe);
    // The tree wakes object by object: the root gets both of its steps before the child gets its
    // first.
    EXPECT_EQ(Take(), (Steps{"Gate.Awake", "Gate.OnEnable", "Sign.Awake", "Sign.OnEnable"}));
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1);
    GameObject& second = recipe.Instantiate();
    EXPECT_NE(&second, &copy);
}

TEST_F(LifecycleTest, SceneLoadReplacesScenesButKeepsMarkedObjects) {
    auto& scenes = world.Scenes();
    // The loader runs again on each load, so every load of the scene makes a new Manager.
    scenes.RegisterScene("Game", [&](Scene&) { AddProbe(GameObject::Create("Manager")); });
    scenes.LoadScene("Game");
    world.Step(1 / 60.);
    GameObject& kept = GameObject::Create("Kept");
    AddProbe(kept);
    Object::DontDestroyOnLoad(kept);
    // This frame uses up the kept probe's Start and its one noted Update, so it adds nothing to
    // the list compared below.
    world.Step(1 / 60.);
    Take();

    scenes.LoadScene("Game");
    world.Step(1 / 60.);
    // The old scene is torn down before the new one is built. The new Manager has no Start yet
    // because the load happens at the end of the frame, after the updates.
    EXPECT_EQ(Take(), (Steps{"Manager.OnDisable", "Manager.OnDestroy", "Manager.Awake",
                             "Manager.OnEnable"}));
    world.Step(1 / 60.);
    EXPECT_TRUE(Ref<GameObject>(kept));
    // The scene that holds kept objects is not part of the count.
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Game");
    EXPECT_EQ(kept.GetScene(), &scenes.KeptScene());
}

TEST_F(LifecycleTest, RefTestsFalseAfterDestroyAndComparesLikeNull) {
    GameObject& a = GameObject::Create("A");
    Probe& probe = AddProbe(a);
    Ref<Probe> ref(probe);
    // A reference converts to one of a base type, and As leads back to the same component.
    Ref<Component> base = ref;
    EXPECT_TRUE(ref);
    EXPECT_EQ(base.As<Probe>().Get(), &probe);
    Object::DestroyImmediate(probe);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    // A reference that lost its target equals one that never had any.
    EXPECT_TRUE(ref == Ref<Probe>());
    // Destroying a component leaves its game object alive.
    EXPECT_TRUE(Ref<GameObject>(a));
}

TEST_F(LifecycleTest, FindFirstObjectOfTypeSkipsInactiveObjects) {
    GameObject& hidden = GameObject::Create("Hidden");
    AddProbe(hidden);
    // The probe has already woken here, so being awake is not enough to be found: the object must
    // be active now.
    hidden.SetActive(false);
    EXPECT_EQ(Object::FindFirstObjectOfType<Probe>(), nullptr);
    GameObject& shown = GameObject::Create("Shown");
    Probe& probe = AddProbe(shown);
    EXPECT_EQ(Object::FindFirstObjectOfType<Probe>(), &probe);
}

TEST(TypeNameTest, DropsNamespacesAndTemplateArguments) {
    EXPECT_EQ(BareTypeName<Probe>(), "Probe");
    EXPECT_EQ(BareTypeName<std::vector<int>>(), "vector");
}

}  // namespace
}  // namespace engine
