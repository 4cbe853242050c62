/*
 * Moves boxes along a straight line and checks what they meet, how far along and in what order.
 * The first two tests call BoxCastAll directly and read the hits it fills in. The rest start
 * sweeps with SweepAll inside FixedUpdate: the count is returned at once, but OnSweepHit and
 * OnSweepDone arrive later, after the fixed updates and before the step's contacts. Shots, gates
 * and marks write into one journal there, so a whole step can be compared as a list of lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SweepListener.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/ContactRecorder.h"

namespace engine {
namespace {

constexpr float kSweepTolerance = 1e-4f;
const glm::vec3 kForward{0.f, 0.f, 1.f};
// A bullet's box as the game shapes it: 0.09 across, 0.22 along its flight.
const glm::vec3 kShotHalf{0.045f, 0.045f, 0.11f};

// A trigger box on "Target" (unless told otherwise), 1 x 1 x 0.2 unless told otherwise.
GameObject& BoxAt(const char* name, const glm::vec3& position, const glm::vec3& size,
                  float yawDegrees = 0.f, int layer = Layers::Target) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles({0.f, yawDegrees, 0.f});
    // Targets are triggers, and the sweeps are expected to report them all the same.
    object.AddComponent<BoxCollider>(size).isTrigger = true;
    return object;
}

const glm::vec3 kPlate{1.f, 1.f, 0.2f};

// The moving box has half size kShotHalf and goes along +z. The distance is how far its centre
// travels until the first touch; on rows that miss, distance and normal keep their defaults and
// are not read.
struct SweepCase {
    const char* description;
    glm::vec3 targetPosition;
    glm::vec3 targetSize;
    float yawDegrees;
    glm::vec3 boxCenter;
    float maxDistance;
    bool hit;
    float distance = 0.f;
    glm::vec3 normal{0.f};
};

TEST(SweepTest, ABoxMeetsWhatItsWholeWidthTouches) {
    // Half the diagonal of a unit square, 0.707. It is both the reach of the turned cube's corner
    // from its centre and each component of its slanted face's normal.
    const float diagonal = std::sqrt(0.5f);
    const glm::vec3 facing{0.f, 0.f, -1.f};
    // The box leads its centre by 0.11, so the plate's face at 0.2 is met after 0.09. Sideways it
    // reaches 0.045: from x = 0.54 its edge is at 0.495, inside the plate's 0.5, but from 0.55 it
    // is at 0.505 and misses. The turned cube is met after 3 - 0.152 - 0.11 = 2.738, while its
    // bounds would already be met after 2.183; the last row's reach of 2.7 lies between the two.
    const SweepCase cases[] = {
        // The plate's near face is at z = 0.2 and its edge at x = 0.5; the box moves 0.5.
        {"centre line on the plate",
         {0.f, 0.f, 0.3f},
         kPlate,
         0.f,
         {0.f, 0.f, 0.f},
         0.5f,
         true,
         0.09f,
         facing},
        {"centre 0.04 beside the edge",
         {0.f, 0.f, 0.3f},
         kPlate,
         0.f,
         {0.54f, 0.f, 0.f},
         0.5f,
         true,
         0.09f,
         facing},
        {"centre 0.04 above the top",
         {0.f, 0.f, 0.3f},
         kPlate,
         0.f,
         {0.f, 0.54f, 0.f},
         0.5f,
         true,
         0.09f,
         facing},
        {"centre 0.05 beside the edge",
         {0.f, 0.f, 0.3f},
         kPlate,
         0.f,
         {0.55f, 0.f, 0.f},
         0.5f,
         false},
        {"plate beyond the reach", {0.f, 0.f, 0.8f}, kPlate, 0.f, {0.f, 0.f, 0.f}, 0.5f, false},
        {"starting inside",
         {0.f, 0.f, 0.3f},
         kPlate,
         0.f,
         {0.f, 0.f, 0.25f},
         0.5f,
         true,
         0.f,
         facing},
        // A cube turned 45 degrees shows its corner: the box's inner edge at x = 0.555 meets
        // its slanted face 0.152 behind the corner, later than its bounds would say.
        {"turned cube, met on its slanted face",
         {0.f, 0.f, 3.f},
         glm::vec3(1.f),
         45.f,
         {0.6f, 0.f, 0.f},
         10.f,
         true,
         3.f - (diagonal - 0.555f) - 0.11f,
         {diagonal, 0.f, -diagonal}},
        {"turned cube, stopping where only its bounds are",
         {0.f, 0.f, 3.f},
         glm::vec3(1.f),
         45.f,
         {0.6f, 0.f, 0.f},
         2.7f,
         false},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.description);
        World world;
        BoxAt("Plate", c.targetPosition, c.targetSize, c.yawDegrees);
        std::vector<RaycastHit> hits;
        const int count = Physics::BoxCastAll({c.boxCenter, kShotHalf}, kForward, c.maxDistance,
                                              Layers::Everything, hits);
        // One target stands in each world, so the count is 1 or 0. The assertion also guards the
        // reads of hits[0] below.
        ASSERT_EQ(count, c.hit ? 1 : 0);
        if (!c.hit) {
            continue;
        }
        EXPECT_NEAR(hits[0].distance, c.distance, kSweepTolerance);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hits[0].normal[axis], c.normal[axis], kSweepTolerance) << "axis " << axis;
            // The reported point is the centre of the moving box at the touch, not a spot on the
            // target: the row beside the edge expects (0.54, 0, 0.09).
            EXPECT_NEAR(hits[0].point[axis], (c.boxCenter + kForward * c.distance)[axis],
                        kSweepTolerance)
                << "axis " << axis;
        }
    }
}

TEST(SweepTest, EveryBoxOnTheWayIsMetInTheOrderItIsReached) {
    World world;
    // Made far first, so instance ids alone would give the wrong order.
    BoxAt("Far", {0.f, 0.f, 0.4f}, kPlate);
    // Its near face at 0.05 is already behind the box's front at 0.11, so it is met at distance 0.
    // Far follows at 0.3 - 0.11 = 0.19.
    BoxAt("Near", {0.3f, 0.f, 0.15f}, kPlate);
    BoxAt("Masked", {0.f, 0.f, 0.3f}, kPlate, 0.f, Layers::NonTarget);
    BoxAt("Behind", {0.f, 0.f, 2.f}, kPlate);
    // The twins stand in the same place, so both are met at 0.09 and distance cannot order them.
    // At x = -2 they are out of the way of the first cast.
    BoxAt("TwinA", {-2.f, 0.f, 0.3f}, kPlate);
    BoxAt("TwinB", {-2.f, 0.f, 0.3f}, kPlate);
    std::vector<RaycastHit> hits;
    // Captures the hits by reference, so each call lists what the latest cast left there.
    const auto names = [&] {
        std::vector<std::string> met;
        for (const RaycastHit& hit : hits) {
            met.push_back(hit.collider->GetGameObject().Name());
        }
        return met;
    };
    Physics::BoxCastAll({{0.f, 0.f, 0.f}, kShotHalf}, kForward, 0.5f, Layers::Mask("Target"), hits);
    EXPECT_EQ(names(), (std::vector<std::string>{"Near", "Far"}));
    // The vector still holds the first cast's hits when it is passed in. The expected list holds
    // the twins alone, so the cast must replace the old content.
    Physics::BoxCastAll({{-2.f, 0.f, 0.f}, kShotHalf}, kForward, 0.5f, Layers::Everything, hits);
    EXPECT_EQ(names(), (std::vector<std::string>{"TwinA", "TwinB"})) << "a tie goes by age";
}

// ---- sweeps delivered after the step -------------------------------------------------

using SweepJournal = std::vector<std::string>;

// Notes "<frame> <object> <event> <other>" as the contact recorder does. Sweeps once per
// physics step while armed; `onHit` may act on what it met.
class SweepRecorder : public Behaviour, public SweepListener {
public:
    explicit SweepRecorder(SweepJournal* journal) : journal(journal) {}

    // SweepAll returns before the note is written, and the hits are delivered later, so the count
    // always stands in the journal ahead of this sweep's own hits.
    void FixedUpdate() override {
        if (armed) {
            Note("sweeps", std::to_string(Physics::SweepAll(*GetComponent<BoxCollider>(), kForward,
                                                            0.5f, Layers::Mask("Target"))));
        }
    }
    void OnSweepHit(const RaycastHit& hit) override {
        Note("hit", hit.collider->GetGameObject().Name());
        // Called after the line is written, so whatever the callback brings about is noted below
        // the hit that caused it.
        if (onHit) {
            onHit(*hit.collider);
        }
    }
    void OnSweepDone() override { Note("done", ""); }

    // A test can clear this to take a step without a sweep.
    bool armed = true;
    std::function<void(Collider&)> onHit;

private:
    void Note(const char* event, const std::string& other) {
        journal->push_back(std::to_string(Time::frameCount) + " " + GetGameObject().Name() + " " +
                           event + (other.empty() ? "" : " " + other));
    }

    SweepJournal* journal;
};

// Notes its FixedUpdate, to show where in the step the sweeps' hits arrive.
class StepMark : public Behaviour {
public:
    explicit StepMark(SweepJournal* journal) : journal(journal) {}
    void FixedUpdate() override { journal->push_back("fixed update after the sweeps"); }

private:
    SweepJournal* journal;
};

// Shots meet nothing but by their sweeps, as the game's bullets.
class SweepDeliveryTest : public ::testing::Test {
protected:
    // Bullet is set to ignore each layer, its own included, so no contact line can come from a
    // shot. The sweeps still find the gates, since SweepAll gets its own mask.
    SweepDeliveryTest() {
        for (int layer = 0; layer < Layers::Count; ++layer) {
            Physics::IgnoreLayerCollision(Layers::Bullet, layer);
        }
    }
    SweepRecorder& Shot(const char* name, float x) {
        GameObject& shot = GameObject::Create(name);
        shot.SetLayer(Layers::Bullet);
        shot.GetTransform().SetPosition({x, 0.f, 0.f});
        // The collider takes full sizes, hence twice the half size.
        shot.AddComponent<BoxCollider>(kShotHalf * 2.f).isTrigger = true;
        return shot.AddComponent<SweepRecorder>(&journal);
    }
    // A gate records contacts but does not listen for sweeps, so a line that begins with a gate's
    // name comes from an overlap.
    GameObject& Gate(const char* name, float z) {
        GameObject& gate = BoxAt(name, {0.f, 0.f, z}, kPlate);
        gate.AddComponent<test::ContactRecorder>(&journal);
        return gate;
    }

    World world;
    SweepJournal journal;
};

TEST_F(SweepDeliveryTest, HitsComeAfterTheStepsUpdatesAndBeforeItsContacts) {
    Gate("Far", 0.4f);
    Gate("Near", 0.15f);
    SweepRecorder& shot = Shot("Shot", 0.f);
    GameObject& runner = GameObject::Create("Runner");
    runner.SetLayer(Layers::Player);
    runner.GetTransform().SetPosition({0.f, 0.f, 10.f});
    runner.AddComponent<BoxCollider>(glm::vec3(0.5f)).isTrigger = true;
    runner.AddComponent<StepMark>(&journal);
    // The first step runs without a sweep and with the runner far away at z = 10. Its only line,
    // the one from StepMark, is cleared before the step under test.
    shot.armed = false;
    world.Step(test::kStep);
    journal.clear();

    shot.armed = true;
    // The runner now spans z = 0.35 to 0.85, which overlaps Far (0.3 to 0.5) but not Near (0.05 to
    // 0.25). The contact therefore begins in the same step as the sweep and shows which is told
    // first. The runner has no recorder, so only Far notes it, and its Player layer keeps it out
    // of the sweep's count.
    runner.GetTransform().SetPosition({0.f, 0.f, 0.6f});
    world.Step(test::kStep);
    EXPECT_EQ(journal,
              (SweepJournal{"2 Shot sweeps 2", "fixed update after the sweeps", "2 Shot hit Near",
                            "2 Shot hit Far", "2 Shot done", "2 Far enter Runner"}));
}

TEST_F(SweepDeliveryTest, AColliderGoneBeforeItsHitIsLeftOutAndTheSweepStillEnds) {
    GameObject& gate = Gate("Gate", 0.3f);
    world.Step(test::kStep);
    SweepRecorder& first = Shot("First", 0.f);
    Shot("Second", 0.1f);
    // Both shots have counted the gate before the first hit is delivered. First then switches the
    // gate off, so Second gets no hit for it but must still hear that its sweep is done.
    first.onHit = [&](Collider&) { gate.SetActive(false); };
    world.Step(test::kStep);
    EXPECT_EQ(journal, (SweepJournal{"2 First sweeps 1", "2 Second sweeps 1", "2 First hit Gate",
                                     "2 First done", "2 Second done"}));
}

TEST_F(SweepDeliveryTest, NothingMetMeansNothingHeard) {
    // The near face is at 2.9, far past the sweep's reach of 0.5.
    Gate("Gate", 3.f);
    Shot("Shot", 0.f);
    world.RunFor(0.1, test::kStep);
    // Without this an empty journal would pass the loop below unchecked.
    ASSERT_FALSE(journal.empty());
    for (const std::string& line : journal) {
        // A hit or done line would not contain this text, so the check also shows that an empty
        // sweep sends no OnSweepDone.
        EXPECT_NE(line.find("sweeps 0"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace engine
