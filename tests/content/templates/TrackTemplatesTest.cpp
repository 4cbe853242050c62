/*
 * Checks the templates as built objects: references set, colliders on the object that handles
 * their contacts, hit points on the near face, colour classes and the fallback gun. The cases
 * share the fixture's registered templates, and kWiring holds the expected layer, contact and body
 * for each template it names. The second fixture assembles a gun around a Revolver from the
 * cartridge template, then loads and fires it through Init, AddCapacity and Shoot, in that order.
 * Some results appear only after frames have run, so the pauses between the calls matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "TemplateWorld.h"
#include "WiringAudit.h"
#include "content/templates/CartridgeTemplate.h"
#include "content/templates/TargetTemplates.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/BangChuyen.h"
#include "game/track/BulletDameTarget.h"
#include "game/track/CheckPoint.h"
#include "game/track/CircleTarget.h"
#include "game/track/Crusher.h"
#include "game/track/MoneyPackTarget.h"
#include "game/track/MoneyTarget.h"
#include "game/track/PedestalTarget.h"
#include "game/track/PropTarget.h"
#include "game/track/Saw.h"
#include "game/track/SlideRayObject.h"
#include "game/upgrades/Piece.h"
#include "game/upgrades/PopMoneyItem.h"
#include "game/upgrades/SlideRay.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletDecal.h"
#include "game/weapons/BulletInGun.h"
#include "game/weapons/GunBody.h"
#include "game/weapons/GunReward.h"
#include "game/weapons/Revolver.h"
#include "game/weapons/TargetDoubleGun.h"

namespace content {
namespace {

using namespace engine;

using TrackTemplatesTest = TemplateWorld;

// Returns the base type whatever T is, so that each instantiation has the same signature and fits
// the one function pointer in Wiring. Null means that the template lacks the component.
template <class T>
Behaviour* Find(const GameObject& root) {
    return root.GetComponentInChildren<T>(true);
}

// None stands for a template without a collider anywhere in it, Trigger for a collider that
// reports contacts without blocking, and Solid for one that blocks.
enum class Contact { None, Trigger, Solid };

// Where each template's contacts arrive: the physics delivers them to the collider's own
// object, so the collider must sit with the component that handles them.
struct Wiring {
    std::string_view name;
    // Finds the component in a fresh copy. The layer, collider and body are then read from the
    // object it sits on, which may be a child of the root.
    Behaviour* (*handler)(const GameObject&);
    int layer;
    Contact contact;
    bool rigidBody;
};

// A template is covered by the collider test once it has a row here; being listed in
// TrackTemplates::names is not enough. Both conveyors share one component, and the wall is looked
// up through the base class Target.
const Wiring kWiring[] = {
    {TrackTemplates::bullet, Find<Bullet>, Layers::Bullet, Contact::Trigger, false},
    {TrackTemplates::bulletDecal, Find<BulletDecal>, Layers::Default, Contact::None, false},
    {TrackTemplates::piece, Find<Piece>, Layers::NonTarget, Contact::Solid, true},
    {TrackTemplates::coin, Find<PopMoneyItem>, Layers::Default, Contact::None, false},
    {TrackTemplates::cartridge, Find<BulletInGun>, Layers::Default, Contact::None, false},
    {TrackTemplates::propGate, Find<PropTarget>, Layers::Target, Contact::Trigger, false},
    {TrackTemplates::moneyGate, Find<MoneyTarget>, Layers::Target, Contact::Trigger, false},
    {TrackTemplates::damageGate, Find<BulletDameTarget>, Layers::Target, Contact::Trigger, false},
    {TrackTemplates::moneyPack, Find<MoneyPackTarget>, Layers::Target, Contact::Solid, false},
    {TrackTemplates::checkPoint, Find<CheckPoint>, Layers::Target, Contact::Trigger, false},
    {TrackTemplates::circleTarget, Find<CircleTarget>, Layers::Target, Contact::Trigger, false},
    {TrackTemplates::pedestal, Find<PedestalTarget>, Layers::Target, Contact::Solid, false},
    {TrackTemplates::saw, Find<Saw>, Layers::Default, Contact::Trigger, false},
    {TrackTemplates::conveyorRed, Find<BangChuyen>, Layers::Default, Contact::Trigger, false},
    {TrackTemplates::conveyorGreen, Find<BangChuyen>, Layers::Default, Contact::Trigger, false},
    {TrackTemplates::crusher, Find<Crusher>, Layers::Default, Contact::Trigger, false},
    {TrackTemplates::gunReward, Find<GunReward>, Layers::Default, Contact::Trigger, false},
    {TrackTemplates::doubleGun, Find<TargetDoubleGun>, Layers::Target, Contact::Trigger, false},
    {TrackTemplates::wall, Find<Target>, Layers::Target, Contact::Solid, false},
    {TrackTemplates::slideRay, Find<SlideRayObject>, Layers::Default, Contact::Solid, false},
};

TEST_F(TrackTemplatesTest, EveryTemplateIsRegisteredAndBuildsWithEveryReferenceSet) {
    float x = 0.f;
    for (const std::string_view name : TrackTemplates::names) {
        SCOPED_TRACE(std::string(name));
        const std::shared_ptr<Template> recipe = TrackTemplates::Get(name);
        // Stops the test, since the recipe is used on the next line.
        ASSERT_NE(recipe, nullptr);
        GameObject& root = recipe->Instantiate();
        // Apart, so that none meets another.
        root.GetTransform().SetPosition({x += 50.f, 0.f, 0.f});
        EXPECT_EQ(MissingReferences(root), std::vector<std::string>{});
    }
    // The start steps check their wiring too, and say so when something is missing.
    Frames(3);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(TrackTemplatesTest, CollidersSitWithTheirHandlersOnTheRightLayers) {
    for (const Wiring& expected : kWiring) {
        SCOPED_TRACE(std::string(expected.name));
        const GameObject& root = Make(expected.name);
        const Behaviour* handler = expected.handler(root);
        ASSERT_NE(handler, nullptr);
        const GameObject& object = handler->GetGameObject();
        EXPECT_EQ(object.Layer(), expected.layer);
        // Looks at the handler's own object alone, not at its children: a collider one level lower
        // would send its contacts past the handler and has to fail here.
        const Collider* collider = object.GetComponent<Collider>();
        if (expected.contact == Contact::None) {
            // Searches the whole tree from the root, because a stray collider on any child would
            // make an object that should be pure decoration take part in the physics.
            EXPECT_TRUE(root.GetComponentsInChildren<Collider>(true).empty());
        } else {
            ASSERT_NE(collider, nullptr);
            EXPECT_EQ(collider->isTrigger, expected.contact == Contact::Trigger);
        }
        const Rigidbody* body = object.GetComponent<Rigidbody>();
        // Checked in both directions, so a body that turns up on a template that should have none
        // fails as well.
        EXPECT_EQ(body != nullptr, expected.rigidBody);
        if (body) {
            // A body has to be moved by the physics and pulled down by gravity, otherwise
            // fragments would hang in the air.
            EXPECT_FALSE(body->isKinematic);
            EXPECT_TRUE(body->useGravity);
        }
    }
}

TEST_F(TrackTemplatesTest, HitEffectsLandOnTheNearFaceOfTheirTarget) {
    for (const std::string_view name :
         {TrackTemplates::propGate, TrackTemplates::moneyGate, TrackTemplates::damageGate,
          TrackTemplates::pedestal, TrackTemplates::circleTarget}) {
        SCOPED_TRACE(std::string(name));
        const GameObject& root = Make(name);
        const Target& target = *root.GetComponentInChildren<Target>(true);
        const Collider& collider = *target.GetGameObject().GetComponent<Collider>();
        // Fired from the negative z side and a little off centre, so the near face is the one with
        // the smallest z.
        const glm::vec3 shot{0.1f, TrackTemplates::shotHeight, -5.f};
        const glm::vec3 surface = target.GetSurfacePosition(shot);
        EXPECT_NEAR(surface.z, collider.bounds().Min().z, 1e-4f);
        // And the shot height meets the target.
        EXPECT_LT(collider.bounds().Min().y, TrackTemplates::shotHeight);
        // Together with the line above, this puts the shot height strictly between the bottom and
        // the top of the collider; a target resized past either limit would let level shots miss
        // it.
        EXPECT_GT(collider.bounds().Max().y, TrackTemplates::shotHeight);
    }
}

TEST_F(TrackTemplatesTest, CircleTargetsTakeTheirColourClassesFromThePalette) {
    struct Case {
        int asked;
        std::size_t given;
    };
    // The number asked for is clamped to 1 to 4: asking for 0 gives one class and asking for 9
    // gives four, while 1, 2 and 4 pass unchanged.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{4, 4}, Case{0, 1}, Case{9, 4}}) {
        SCOPED_TRACE(c.asked);
        CircleTarget& target =
            *Make(TrackTemplates::circleTarget).GetComponentInChildren<CircleTarget>();
        TargetTemplates::SetClassCount(target, c.asked);
        ASSERT_EQ(target.material.size(), c.given);
        // Distinct colours, so every class change shows.
        for (std::size_t i = 1; i < c.given; ++i) {
            // Compares neighbours, the pairs that one class change switches between. With a single
            // class the loop has nothing to compare.
            EXPECT_NE(target.material[i], target.material[i - 1]);
        }
    }
}

TEST_F(TrackTemplatesTest, AGunRewardWithoutGunsToShowStillShowsOne) {
    // Registers the templates again over the fixture's set, this time with no guns, so the copy
    // made next comes from the new recipe.
    TrackTemplates::Register(0);
    const GunReward& reward = *Make(TrackTemplates::gunReward).GetComponent<GunReward>();
    // With zero guns the template falls back to one, so the reward is never empty, and logs a
    // warning that the count was wrong.
    EXPECT_EQ(reward.listGun.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the gun reward got 0 guns"));
}

// The cylinder of a gun, as a gun model would carry it, made from the cartridge template.
class CartridgeChainTest : public TemplateWorld {
protected:
    // The base fixture's constructor has already run, so the cartridge template can be fetched
    // here.
    CartridgeChainTest() {
        GameObject& gun = GameObject::Create("Gun");
        World::BuildScope scope(world);
        body = &gun.AddComponent<GunBody>();
        // Fills the gun body's barrel references with plain child objects. They stand in for the
        // parts of a real gun model, so the revolver finds them set when Init receives the body.
        for (Ref<Transform>* barrel : {&body->nong2, &body->nong3, &body->nong2Start,
                                       &body->nong2End, &body->nong3Start, &body->nong3End}) {
            *barrel = GameObject::Create("Barrel", &gun.GetTransform()).GetTransform();
        }
        revolver = &GameObject::Create("Revolver", &gun.GetTransform()).AddComponent<Revolver>();
        revolver->bulletInGunPrefab = TrackTemplates::Get(TrackTemplates::cartridge).get();
    }

    // Counts the loaded cartridges below the chambers, following each chain until it has no loaded
    // child. The chamber itself is left out, so one with both child levels loaded adds 2.
    int Loaded() const {
        int count = 0;
        for (const Ref<BulletInGun>& chamber : revolver->ListRevolve) {
            for (BulletInGun* child = chamber->LoadedChild(); child; child = child->LoadedChild()) {
                ++count;
            }
        }
        return count;
    }

    GunBody* body = nullptr;
    Revolver* revolver = nullptr;
};

TEST_F(CartridgeChainTest, EveryChamberCarriesTwoChildLevelsThatLoadAndFire) {
    revolver->Init(body);
    // One frame has to pass before the chambers are inspected.
    Frames();
    ASSERT_EQ(revolver->ListRevolve.size(), 5u);
    EXPECT_EQ(Loaded(), 0);

    // More capacity than the chain holds: the last five are dropped.
    revolver->AddCapacity(15, 1);
    // Loading takes time, so the count is read after the run and not straight after the call.
    world.RunFor(1.2);
    EXPECT_EQ(Loaded(), 2 * Revolver::chamberCount);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "has no child to load"));

    std::vector<int> childCounts;
    std::vector<float> carried;
    // The callback's results are read right after this call, so it has to run within Shoot. It is
    // called three times: for child counts 1 and 2 with each one's own damage, then with 0 to
    // close the shot, where the total is what counts.
    revolver->Shoot(1.f, [&](float dame, float totalDame, int childCount) {
        childCounts.push_back(childCount);
        carried.push_back(childCount == 0 ? totalDame : dame);
    });
    EXPECT_EQ(childCounts, (std::vector<int>{1, 2, 0}));
    const BulletInGun& chamber = *revolver->ListRevolve[0];
    // Guards the index used in the next check.
    ASSERT_EQ(carried.size(), 3u);
    // The closing call's total is the chamber's own damage plus that of its two loaded children.
    // Reading the children here relies on their still being loaded after the shot.
    EXPECT_FLOAT_EQ(carried[2], chamber.currentDame + chamber.LoadedChild()->currentDame +
                                    chamber.LoadedChild()->LoadedChild()->currentDame);
}

TEST_F(CartridgeChainTest, AChamberRecoilsOutwardsFromTheCylinderAxis) {
    revolver->Init(body);
    Frames();
    // The chamber's case lies off the axis along its own +Y, which the cartridge's recoil offset
    // (sin, cos of the chamber's angle) pushes away from the axis.
    for (int index = 0; index < Revolver::chamberCount; ++index) {
        SCOPED_TRACE(index);
        BulletInGun& chamber = *revolver->ListRevolve[static_cast<std::size_t>(index)];
        const glm::vec3 caseMiddle = chamber.GetTransform().TransformPoint(
            chamber.MeshRenderer()->mesh->GetBounds().Center());
        // Brings the middle of the case into the revolver's space, where the cylinder axis is the
        // z axis through the origin and x and y tell which way the case lies from it.
        const glm::vec3 out = revolver->GetTransform().InverseTransformPoint(caseMiddle);
        // Five chambers share the circle in steps of 72 degrees, turning in the negative
        // direction. Index 0 gives the direction (0, 1) and index 1, at -72 degrees, about (-0.95,
        // 0.31).
        const float angle = glm::radians(index * -72.f);
        const glm::vec2 recoil{std::sin(angle), std::cos(angle)};
        // The dot product of two unit vectors is 1 when they point the same way and -1 when they
        // are opposed, so a recoil towards the axis fails. Normalizing leaves the distance from
        // the axis out of the test.
        EXPECT_NEAR(glm::dot(glm::normalize(glm::vec2(out)), recoil), 1.f, 1e-3f);
        // The case's middle also has to lie in the plane through the revolver's origin, so the
        // outward direction has no part along the axis.
        EXPECT_NEAR(out.z, 0.f, 1e-4f);
    }
}

}  // namespace
}  // namespace content
