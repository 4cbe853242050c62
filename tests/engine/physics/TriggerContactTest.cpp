/*
 * Checks when trigger contacts begin and end, and that both sides hear of each change once. Most
 * cases are rows of a table: a script moves, disables, deactivates or destroys one side of a
 * TriggerScene, and the whole journal is compared with the expected lines. Since each line carries
 * its frame, the rows tell changes reported at once, between two steps, from those reported by the
 * next step. The last test lets a callback remove the probe while contacts are still being
 * delivered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactRecorder.h"

namespace engine {
namespace {

using test::ContactRecorder;
using Journal = std::vector<std::string>;

// How the probe that meets the gate is built; all have a half depth of 0.1 along Z.
enum class ProbeKind { KinematicBox, BareBox, Sphere, Character };

// A trigger gate 1 deep around z = 5 on "Target", and a small probe on "Bullet" that the
// cases move through their transforms, one physics step per frame.
class TriggerScene {
public:
    // The gate spans z = 4.5 to 5.5 and the probe reaches 0.1 each way, so the two overlap while
    // the probe's centre is between 4.4 and 5.6.
    TriggerScene(ProbeKind kind, float startZ) {
        gate.SetLayer(Layers::Target);
        gate.GetTransform().SetPosition({0.f, 0.f, 5.f});
        gate.AddComponent<BoxCollider>(glm::vec3(2.f, 2.f, 1.f)).isTrigger = true;
        gate.AddComponent<ContactRecorder>(&journal);

        probe.SetLayer(Layers::Bullet);
        probe.GetTransform().SetPosition({0.f, 0.f, startZ});
        switch (kind) {
            case ProbeKind::KinematicBox:
                probe.AddComponent<Rigidbody>().isKinematic = true;
                probeCollider = &probe.AddComponent<BoxCollider>(glm::vec3(0.2f));
                break;
            case ProbeKind::BareBox:
                // Neither side has a Rigidbody in this case, and the contact is still expected.
                probeCollider = &probe.AddComponent<BoxCollider>(glm::vec3(0.2f));
                break;
            case ProbeKind::Sphere:
                probeCollider = &probe.AddComponent<SphereCollider>(0.1f);
                break;
            case ProbeKind::Character:
                // A height of twice the radius leaves no straight part, so this capsule is a ball
                // of radius 0.1.
                probeCollider = &probe.AddComponent<CharacterController>(0.1f, 0.2f);
                break;
        }
        probe.AddComponent<ContactRecorder>(&journal);
    }

    // One call is one frame, so the nth call of a script notes its contacts under frame n. Passing
    // the same z again only lets time go on. It touches the probe, so it must not be called once
    // the probe is destroyed.
    void StepAt(float z) {
        probe.GetTransform().SetPosition({0.f, 0.f, z});
        world.Step(test::kStep);
    }

    // The world is declared first so that it exists when the objects below are created, and the
    // gate before the probe, because the expected lines name the gate first.
    test::StepWorld world;
    Journal journal;
    GameObject& gate = GameObject::Create("Gate");
    GameObject& probe = GameObject::Create("Probe");
    Collider* probeCollider = nullptr;
};

// Both sides hear of every contact, the gate first (it was made first, so its id is lower).
Journal Both(const std::string& frame, const std::string& event) {
    return {frame + " Gate " + event + " Probe", frame + " Probe " + event + " Gate"};
}

Journal Join(std::initializer_list<Journal> parts) {
    Journal all;
    for (const Journal& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Probe positions 0.05 + 0.4 k: overlapping the gate at k = 11, 12, 13 only.
void PassThrough(TriggerScene& scene) {
    // k = 10 gives 4.05, still outside; k = 11 gives 4.45, the first overlap; k = 13 gives 5.25; k
    // = 14 gives 5.65, just past 5.6. Hence enter at frame 11 and exit at frame 14.
    for (int k = 1; k <= 20; ++k) {
        scene.StepAt(0.05f + 0.4f * static_cast<float>(k));
    }
}

// The expected journal is the complete one: an extra, missing or swapped line fails the case.
struct TriggerCase {
    const char* name;
    ProbeKind probe;
    float startZ;
    std::function<void(TriggerScene&)> script;
    Journal expected;
};

TEST(TriggerContactTest, EnterAndExitAreReportedOnceAtTheStepTheyHappen) {
    const TriggerCase cases[] = {
        {"kinematic box passes through", ProbeKind::KinematicBox, 0.05f, PassThrough,
         Join({Both("11", "enter"), Both("14", "exit")})},
        {"bare box passes through", ProbeKind::BareBox, 0.05f, PassThrough,
         Join({Both("11", "enter"), Both("14", "exit")})},
        {"sphere passes through", ProbeKind::Sphere, 0.05f, PassThrough,
         Join({Both("11", "enter"), Both("14", "exit")})},
        {"character passes through", ProbeKind::Character, 0.05f, PassThrough,
         Join({Both("11", "enter"), Both("14", "exit")})},
        {"starts inside, then leaves", ProbeKind::KinematicBox, 5.f,
         [](TriggerScene& s) {
             s.StepAt(5.f);
             // Still inside at 5.2, so this step must add no second enter.
             s.StepAt(5.2f);
             s.StepAt(8.f);
         },
         Join({Both("1", "enter"), Both("3", "exit")})},
        {"disabled inside: exit at once, enter again when enabled", ProbeKind::KinematicBox, 5.f,
         [](TriggerScene& s) {
             s.StepAt(5.f);
             // The exit is reported inside this call, between steps, so it carries frame 1. The
             // step after it stays silent, and the new enter comes at frame 3.
             s.probeCollider->SetEnabled(false);
             s.StepAt(5.f);
             s.probeCollider->SetEnabled(true);
             s.StepAt(5.f);
         },
         Join({Both("1", "enter"), Both("1", "exit"), Both("3", "enter")})},
        {"deactivated inside: exit at once", ProbeKind::KinematicBox, 5.f,
         [](TriggerScene& s) {
             s.StepAt(5.f);
             s.probe.SetActive(false);
             // This further step shows that the exit is not reported a second time.
             s.StepAt(5.f);
         },
         Join({Both("1", "enter"), Both("1", "exit")})},
        {"gate deactivated around the probe", ProbeKind::KinematicBox, 5.f,
         [](TriggerScene& s) {
             s.StepAt(5.f);
             // The gate hears its own exit too, although it is the side being switched off.
             s.gate.SetActive(false);
             s.StepAt(5.f);
         },
         Join({Both("1", "enter"), Both("1", "exit")})},
        {"destroyed inside: exit when the destruction runs at the end of the frame",
         ProbeKind::KinematicBox, 5.f,
         [](TriggerScene& s) {
             s.StepAt(5.f);
             // The probe lives on until the end of the next frame, so the exit carries frame 2.
             // The script steps the world directly from here, because StepAt would use the probe
             // after it is gone.
             Object::Destroy(s.probe);
             s.world.Step(test::kStep);
             s.world.Step(test::kStep);
         },
         Join({Both("1", "enter"), Both("2", "exit")})},
        {"destroyed immediately inside: exit at once", ProbeKind::KinematicBox, 5.f,
         [](TriggerScene& s) {
             s.StepAt(5.f);
             // The probe is gone when this returns, so its exit still carries frame 1 and StepAt
             // can no longer be used.
             Object::DestroyImmediate(s.probe);
             s.world.Step(test::kStep);
         },
         Join({Both("1", "enter"), Both("1", "exit")})},
        {"ignored layers pass through unseen",
         ProbeKind::KinematicBox,
         0.05f,
         [](TriggerScene& s) {
             Physics::IgnoreLayerCollision(Layers::Bullet, Layers::Target);
             PassThrough(s);
         },
         {}},
        {"layers ignored while inside: exit at the next step", ProbeKind::KinematicBox, 5.f,
         [](TriggerScene& s) {
             s.StepAt(5.f);
             // Unlike disabling, a change of the layer rules is noticed only by the next step, so
             // the exit carries frame 2.
             Physics::IgnoreLayerCollision(Layers::Bullet, Layers::Target);
             s.StepAt(5.f);
         },
         Join({Both("1", "enter"), Both("2", "exit")})},
        {"a layer that meets nothing is still cast at, and meets again once allowed",
         ProbeKind::BareBox, 5.f,
         [](TriggerScene& s) {
             // With each layer ignored the probe can have no contact, so the first step leaves the
             // journal empty.
             for (int layer = 0; layer < Layers::Count; ++layer) {
                 Physics::IgnoreLayerCollision(Layers::Bullet, layer);
             }
             s.StepAt(5.f);
             RaycastHit hit;
             // The mask is built from the Bullet layer alone, so the gate around the probe cannot
             // be what the ray hits. The probe's near face at 4.9 is 0.9 away, within the reach of
             // 2.
             EXPECT_TRUE(
                 Physics::Raycast({0.f, 0.f, 4.f}, {0.f, 0.f, 1.f}, 2.f, 1 << Layers::Bullet, hit));
             // Passing false lifts the rule for this one pair, and the next step reports the
             // overlap as a new enter.
             Physics::IgnoreLayerCollision(Layers::Bullet, Layers::Target, false);
             s.StepAt(5.f);
         },
         Both("2", "enter")},
        {"teleported over the gate: no contact",
         ProbeKind::KinematicBox,
         0.f,
         [](TriggerScene& s) {
             s.StepAt(0.f);
             // Contacts are judged where the probe stands at a step, not along the way, so a jump
             // from 0 to 10 misses the gate.
             s.StepAt(10.f);
             s.StepAt(10.f);
         },
         {}},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene scene(c.probe, c.startZ);
        c.script(scene);
        EXPECT_EQ(scene.journal, c.expected);
    }
}

TEST(TriggerContactTest, CallbackThatRemovesTheProbeEndsItsContactsAndDropsItsPendingEnters) {
    test::StepWorld world;
    Journal journal;
    // Two gates overlap the spot the probe jumps to; the first to hear of it sends the probe
    // back to its pool, as a target does with a bullet.
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    GameObject& probe = GameObject::Create("Probe");
    // The two gates fill the same space on the same layer; without this they would report contacts
    // with each other.
    Physics::IgnoreLayerCollision(Layers::Target, Layers::Target);
    for (GameObject* gate : {&first, &second}) {
        gate->SetLayer(Layers::Target);
        gate->GetTransform().SetPosition({0.f, 0.f, 5.f});
        gate->AddComponent<BoxCollider>(glm::vec3(2.f)).isTrigger = true;
        gate->AddComponent<ContactRecorder>(&journal);
    }
    // The recorder writes its line before it calls this, so the enter stands above the exits
    // caused by the deactivation.
    first.GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider& other) {
        other.GetGameObject().SetActive(false);
    };
    probe.AddComponent<BoxCollider>(glm::vec3(0.2f));
    probe.AddComponent<ContactRecorder>(&journal);
    // The probe is still at the origin, away from the gates at z = 4 to 6, so frame 1 notes
    // nothing.
    world.Step(test::kStep);
    probe.GetTransform().SetPosition({0.f, 0.f, 5.f});
    world.Step(test::kStep);

    // The enter under delivery still reaches both sides, the deactivated probe included, and then
    // its exits follow. Second never appears: its enter was pending when the probe went, so
    // neither an enter nor an exit may be told.
    EXPECT_EQ(journal, (Journal{"2 First enter Probe", "2 Probe enter First", "2 First exit Probe",
                                "2 Probe exit First"}));
    journal.clear();
    // With the callback gone the probe stays active, so this time the enter with Second is
    // delivered as well.
    first.GetComponent<ContactRecorder>()->onTriggerEnter = nullptr;
    probe.SetActive(true);
    world.Step(test::kStep);
    EXPECT_EQ(journal, (Journal{"3 First enter Probe", "3 Probe enter First",
                                "3 Second enter Probe", "3 Probe enter Second"}))
        << "back from its pool, the probe meets both gates anew";
}

}  // namespace
}  // namespace engine
