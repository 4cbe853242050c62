/*
 * Checks how the singleton bases record an instance, treat a second copy, and behave when scenes
 * load, the application quits or a world ends. Scene builders place managers through a shared
 * helper, and the fixture's load steps the world so that pending destruction is over before
 * anything is asserted. Instances that may die are held in `Ref`, which tests false once its
 * object is gone, where a plain reference would dangle. The records follow the current `World`, so
 * tests that need two worlds build them one after the other instead of using the fixture.
 */
#include "game/core/KivSingleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "game/core/PersistentValue.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonMono.h"
#include "game/core/SingletonMonoBehaviour.h"
#include "game/core/SingletonMonoDontDestroy.h"
#include "game/data/PrefabsManager.h"
#include "game/data/TexturesManager.h"
#include "game/level/GameManager.h"

using namespace engine;

namespace {

class KeptManager : public KivSingleton<KeptManager> {
protected:
    // The flag is set before the base's `Awake` runs, so the base already finds it when it decides
    // what to do with this object.
    void Awake() override {
        dontDestroyOnLoad = true;
        KivSingleton::Awake();
    }
};

// Makes a new root object for each call, so calling it twice with one type gives the duplicate
// that the tests need.
template <class T>
T& AddOn(const std::string& name) {
    return GameObject::Create(name).AddComponent<T>();
}

class KivSingletonTest : public ::testing::Test {
protected:
    // "Init" and "Game" each place one T, as an editor would.
    template <class T>
    void RegisterScenesWith() {
        // The builder runs at each load, not here: loading "Game" twice places two separate
        // instances.
        for (const char* name : {"Init", "Game"}) {
            world.Scenes().RegisterScene(name, [](Scene&) { AddOn<T>(BareTypeName<T>()); });
        }
    }
    // The load, then the frame in which the duplicates destroyed by their creation steps go.
    void Load(const std::string& scene) {
        world.Scenes().LoadScene(scene);
        world.Step(1 / 60.);
        world.Step(1 / 60.);
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own empty
    // world.
    World world;
};

TEST_F(KivSingletonTest, AccessorMakesOneObjectNamedAfterTheClassWhenNoneExists) {
    GameManager& manager = GameManager::Instance();
    EXPECT_EQ(manager.GetGameObject().Name(), "GameManager");
    EXPECT_EQ(&GameManager::Instance(), &manager);
    // One object after two accessor calls: the second call found the first one's manager and made
    // nothing.
    EXPECT_EQ(world.Objects().size(), 1u);
}

TEST_F(KivSingletonTest, DuplicateIsDestroyedAndTheFirstKeepsServing) {
    GameManager& first = AddOn<GameManager>("First");
    GameManager& second = AddOn<GameManager>("Second");
    // Taken while the duplicate is still alive; `second` must not be used after the step below.
    const Ref<GameObject> duplicate(second.GetGameObject());
    world.Step(1 / 60.);

    EXPECT_FALSE(duplicate);
    EXPECT_EQ(&GameManager::Instance(), &first);
}

TEST_F(KivSingletonTest, GameSceneLoadedTwiceGivesAFreshInstance) {
    RegisterScenesWith<GameManager>();
    Load("Game");
    const Ref<GameManager> first(GameManager::Instance());
    Load("Game");

    EXPECT_FALSE(first);
    GameManager& second = GameManager::Instance();
    EXPECT_EQ(second.GetGameObject().GetScene()->Name(), "Game");
    // A single root shows that the fresh manager is the one the scene placed, with none added
    // beside it by the accessor.
    EXPECT_EQ(world.Scenes().GetActiveScene()->RootCount(), 1);
}

// Every manager that keeps itself across loads: the first survives, a later copy goes.
template <class T>
class KeptAcrossLoadsTest : public KivSingletonTest {};
using KeptManagers =
    ::testing::Types<KeptManager, PersistentValue, PrefabsManager, TexturesManager>;
TYPED_TEST_SUITE(KeptAcrossLoadsTest, KeptManagers);

// `this->` and `template` are needed because the fixture depends on `TypeParam`. "Init" places the
// survivor and each "Game" load places one more copy. No root is left in the active scene at the
// end: the copies are gone and the survivor is not counted there.
TYPED_TEST(KeptAcrossLoadsTest, FirstInstanceSurvivesLoadsAndALaterCopyDestroysItself) {
    this->template RegisterScenesWith<TypeParam>();
    this->Load("Init");
    const Ref<TypeParam> first(TypeParam::Instance());
    this->Load("Game");
    this->Load("Game");

    ASSERT_TRUE(first);
    EXPECT_EQ(&TypeParam::Instance(), first.Get());
    EXPECT_EQ(this->world.Scenes().GetActiveScene()->RootCount(), 0);
}

TEST_F(KivSingletonTest, ManagerLookedUpBeforeItWokeIsStillKeptAcrossLoads) {
    // An empty scene, so no new copy can stand in for the manager if the load destroys it.
    world.Scenes().RegisterScene("Game", [](Scene&) {});
    Ref<KeptManager> found;
    {
        // The open scope holds back the wake-up, so the accessor records the manager before its
        // `Awake` has set the keep flag. It wakes when the scope closes, and must still be kept
        // then.
        World::BuildScope scope(world);
        AddOn<KeptManager>("Kept");
        found = &KeptManager::Instance();
    }
    Load("Game");
    ASSERT_TRUE(found);
    EXPECT_EQ(&KeptManager::Instance(), found.Get());
}

TEST_F(KivSingletonTest, ApplicationQuitDestroysTheRecordedInstance) {
    const Ref<GameManager> manager(GameManager::Instance());
    world.Quit();
    EXPECT_FALSE(manager);
    // After the quit the accessor makes a new instance instead of handing out the destroyed one.
    EXPECT_TRUE(GameManager::Instance().IsAlive());
}

TEST(KivSingletonLifetimeTest, ARecordNeverOutlivesItsWorld) {
    {
        // The inner block ends the first world while its manager is still recorded. A record left
        // behind would make the accessor below return a dead object and leave the second world
        // empty.
        World first;
        GameManager::Instance();
    }
    World second;
    GameManager& manager = GameManager::Instance();
    EXPECT_TRUE(manager.IsAlive());
    EXPECT_EQ(second.Objects().size(), 1u);
}

class Mono : public SingletonMono<Mono> {};
class KeptMono : public SingletonMonoDontDestroy<KeptMono> {};

TEST_F(KivSingletonTest, SingletonMonoNeverCreatesAndAnyDestructionClearsItsRecord) {
    EXPECT_EQ(Mono::instance(), nullptr);
    Mono& first = AddOn<Mono>("First");
    EXPECT_EQ(Mono::instance(), &first);

    // Nothing reads the record between the duplicate's creation and its destruction; the step is
    // what carries the destruction out.
    AddOn<Mono>("Second");
    world.Step(1 / 60.);
    // The destroyed duplicate took the record with it; the first stays in the scene.
    EXPECT_EQ(Mono::instance(), nullptr);
    EXPECT_TRUE(first.IsAlive());
}

TEST_F(KivSingletonTest, SingletonMonoDontDestroyKeepsTheFirstAcrossLoads) {
    RegisterScenesWith<KeptMono>();
    Load("Init");
    KeptMono* first = KeptMono::instance();
    ASSERT_NE(first, nullptr);
    Load("Game");
    EXPECT_EQ(KeptMono::instance(), first);
    EXPECT_EQ(world.Scenes().GetActiveScene()->RootCount(), 0);
}

TEST_F(KivSingletonTest, SingletonMonoBehaviourFindsTheComponentOrLogsItsAbsence) {
    // The capture has to exist before the lookup that logs. That failed lookup is not remembered:
    // once a component is placed, the same call finds it.
    LogCapture log;
    EXPECT_EQ(SingletonMonoBehaviour<Mono>::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mono == null"));

    Mono& placed = AddOn<Mono>("Placed");
    EXPECT_EQ(SingletonMonoBehaviour<Mono>::Instance(), &placed);
}

// A plain struct, no component. Its default of 0 tells a newly made instance from the one set to 3
// in the earlier world.
struct Counter {
    int value = 0;
};

TEST(SingletonTest, OneInstancePerWorld) {
    {
        World first;
        Singleton<Counter>::Instance().value = 3;
        EXPECT_EQ(Singleton<Counter>::Instance().value, 3);
    }
    World second;
    EXPECT_EQ(Singleton<Counter>::Instance().value, 0);
}

}  // namespace
