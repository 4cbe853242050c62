/*
 * Checks two ways of reusing objects: a pool manager that builds copies from a template and parks
 * returned ones on a stack under itself, and a store that parks components by class. A copy is
 * taken, returned through its own link to the pool, and taken again; tests follow its identity,
 * parent, active state and number of preparations. Destruction asked for by the pool takes effect
 * while the world steps, so tests run a frame before they check that a handle has emptied.
 */
#include "game/core/GenericObjectPool.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "game/core/ItemPoolManager.h"
#include "game/core/PoolingObject.h"

using namespace engine;

namespace {

// Counts preparations: 1 marks a newly built copy, 2 one that has been parked and reused once.
class Shot : public ItemPool {
public:
    int prepared = 0;
    void PrepareToUse() override {
        ItemPool::PrepareToUse();
        ++prepared;
    }
};

std::shared_ptr<Template> ShotTemplate(const std::string& name) {
    return std::make_shared<Template>(name, [name](Transform* parent) -> GameObject& {
        GameObject& object = GameObject::Create(name, parent);
        object.AddComponent<Shot>();
        return object;
    });
}

class GenericObjectPoolTest : public ::testing::Test {
protected:
    GenericObjectPoolTest() {
        pool.prefab = bullet.get();
        pool.GetTransform().SetPosition(glm::vec3(5.f, 0.f, 0.f));
    }
    Shot& Take() {
        ItemPool* copy = pool.GetPrefabInstance();
        EXPECT_NE(copy, nullptr);
        return static_cast<Shot&>(*copy);
    }
    void Frame() { world.Step(1 / 60.); }

    // Declaration order matters: the world must exist before the pool object is created in it, and
    // the template is owned here while the pool is only handed a pointer.
    World world;
    std::shared_ptr<Template> bullet = ShotTemplate("Bullet");
    ItemPoolManager& pool = GameObject::Create("Pool").AddComponent<ItemPoolManager>();
};

TEST_F(GenericObjectPoolTest, ANewCopyIsPreparedAndKnowsItsPool) {
    Shot& shot = Take();
    EXPECT_EQ(shot.GetGameObject().Name(), "Bullet");
    EXPECT_EQ(shot.prepared, 1);
    EXPECT_EQ(shot.Orgin(), static_cast<IObjectPool<>*>(&pool));
    EXPECT_EQ(shot.GetTransform().Parent(), nullptr);
}

TEST_F(GenericObjectPoolTest, ReturnedCopiesAreParkedAndReusedLastInFirstOut) {
    Shot& a = Take();
    Shot& b = Take();
    a.ReturnToPool();
    b.GetTransform().SetPosition(glm::vec3(3.f));
    b.ReturnToPool();
    EXPECT_FALSE(b.GetGameObject().ActiveSelf());
    EXPECT_EQ(b.GetTransform().Parent(), &pool.GetTransform());

    // b went in last, so it comes out first, back at the origin although it was moved to 3, 3, 3
    // before its return.
    EXPECT_EQ(&Take(), &b);
    EXPECT_TRUE(b.GetGameObject().ActiveSelf());
    EXPECT_EQ(b.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().LocalPosition(), glm::vec3(0.f));
    EXPECT_EQ(b.prepared, 2);
    EXPECT_EQ(&Take(), &a);
}

TEST_F(GenericObjectPoolTest, AFullPoolDestroysTheCopyJustReturned) {
    std::vector<Shot*> copies;
    // Takes 1001 copies before any goes back, so none is a reuse; the first 1000 returns fill the
    // pool and the last finds no room.
    for (int i = 0; i <= pool.maxItemInPool; ++i) {
        copies.push_back(&Take());
    }
    for (Shot* copy : copies) {
        copy->ReturnToPool();
    }
    const Ref<Shot> last(copies.back());
    const Ref<Shot> first(copies.front());
    Frame();

    EXPECT_EQ(pool.maxItemInPool, 1000);
    EXPECT_EQ(pool.reusableInstances.size(), 1000u);
    EXPECT_FALSE(last);
    EXPECT_TRUE(first);
}

TEST_F(GenericObjectPoolTest, ADestroyedCopyOnTopIsSkippedAndTheOneBelowWaits) {
    Shot& below = Take();
    Shot& top = Take();
    below.ReturnToPool();
    top.ReturnToPool();
    Object::DestroyImmediate(top.GetGameObject());

    // The dead entry on top is dropped and a new copy built at once, without looking further down;
    // the live one below is served by the next call.
    Shot& fresh = Take();
    EXPECT_NE(&fresh, &below);
    EXPECT_EQ(fresh.prepared, 1);
    EXPECT_EQ(&Take(), &below);
}

TEST_F(GenericObjectPoolTest, ANewTemplateDestroysTheParkedCopiesOfTheOldOne) {
    Shot& parked = Take();
    parked.ReturnToPool();
    const Ref<Shot> old(parked);

    // No template argument keeps the pool's own and reuses what is parked.
    EXPECT_EQ(pool.GetInstance(nullptr), &parked);
    parked.ReturnToPool();

    const std::shared_ptr<Template> decal = ShotTemplate("Decal");
    ItemPool* copy = pool.GetInstance(decal.get());
    Frame();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetGameObject().Name(), "Decal");
    EXPECT_FALSE(old);
    EXPECT_EQ(pool.prefab.Get(), decal.get());
}

TEST_F(GenericObjectPoolTest, GetInstancePlacesTheCopyUnderTheManagerUnrotated) {
    // Turned so that an inherited rotation would show: 90 degrees gives a w of about 0.707, while
    // no rotation gives 1 or -1, both meaning the same.
    pool.GetTransform().SetEulerAngles(glm::vec3(0.f, 90.f, 0.f));
    ItemPool* copy = pool.GetInstance(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &pool.GetTransform());
    const glm::quat rotation = copy->GetTransform().Rotation();
    EXPECT_NEAR(std::abs(rotation.w), 1.f, 1e-5f);
}

TEST_F(GenericObjectPoolTest, WithoutAUsableTemplateNothingIsHandedOut) {
    LogCapture log;
    pool.prefab = nullptr;
    EXPECT_EQ(pool.GetPrefabInstance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no template"));

    // The builder adds no ItemPool component, so its product cannot be pooled, and the error names
    // the template.
    const auto bare = std::make_shared<Template>("Bare", [](Transform* parent) -> GameObject& {
        return GameObject::Create("Bare", parent);
    });
    pool.prefab = bare.get();
    EXPECT_EQ(pool.GetPrefabInstance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bare"));
}

TEST_F(GenericObjectPoolTest, AnObjectPlacedByHandIsLeftAloneWhenReturned) {
    Shot& placed = GameObject::Create("Placed").AddComponent<Shot>();
    placed.ReturnToPool();
    Frame();
    EXPECT_TRUE(placed.IsAlive());
    EXPECT_TRUE(placed.GetGameObject().ActiveSelf());
    EXPECT_TRUE(pool.reusableInstances.empty());
}

TEST_F(GenericObjectPoolTest, ACopyWhosePoolIsGoneIsLeftAloneWhenReturned) {
    Shot& shot = Take();
    // The copy handed out has no parent, so destroying the pool's object does not take the copy
    // along; its link to the pool just becomes null.
    Object::Destroy(pool.GetGameObject());
    Frame();
    shot.ReturnToPool();
    EXPECT_EQ(shot.Orgin(), nullptr);
    EXPECT_TRUE(shot.GetGameObject().ActiveSelf());
}

TEST_F(GenericObjectPoolTest, AnObjectOfAnotherKindIsDestroyedInsteadOfParked) {
    class Stranger : public Behaviour {};
    Stranger& stranger = GameObject::Create("Stranger").AddComponent<Stranger>();
    const Ref<Stranger> handle(stranger);
    static_cast<IObjectPool<>&>(pool).ReturnToPool(&stranger);
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(pool.reusableInstances.empty());
}

class Parkable : public Behaviour {};

TEST(PoolingObjectTest, AClassParksOnlyAfterItHasAskedForACopy) {
    World world;
    Parkable& first = GameObject::Create("First").AddComponent<Parkable>();
    Parkable& second = GameObject::Create("Second").AddComponent<Parkable>();
    const Ref<Parkable> firstHandle(first);

    // No copy of this class was asked for yet, so the object is destroyed rather than parked.
    PoolingObject::DestroyPooling(&first);
    world.Step(1 / 60.);
    EXPECT_FALSE(firstHandle);

    // Comes back empty, since nothing is parked, but the request lets the class park from now on.
    EXPECT_EQ(PoolingObject::createPooling(&second), nullptr);
    PoolingObject::DestroyPooling(&second);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_EQ(PoolingObject::createPooling(&second), &second);
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());
    EXPECT_EQ(PoolingObject::createPooling(&second), nullptr);
}

TEST(PoolingObjectTest, ParkedObjectsThatWereDestroyedAreSkipped) {
    World world;
    Parkable& probe = GameObject::Create("Probe").AddComponent<Parkable>();
    Parkable& gone = GameObject::Create("Gone").AddComponent<Parkable>();
    Parkable& kept = GameObject::Create("Kept").AddComponent<Parkable>();
    // This first request lets the class park; otherwise the two objects below would be destroyed
    // instead of stored. The probe is not parked itself, it only tells which class is wanted.
    PoolingObject::createPooling(&probe);
    PoolingObject::DestroyPooling(&gone);
    PoolingObject::DestroyPooling(&kept);
    Object::DestroyImmediate(gone.GetGameObject());

    EXPECT_EQ(PoolingObject::createPooling(&probe), &kept);
}

}  // namespace
