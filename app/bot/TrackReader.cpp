#include "app/bot/TrackReader.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/track/BulletDameTarget.h"
#include "game/track/Crusher.h"
#include "game/track/MoneyTarget.h"
#include "game/track/PedestalTarget.h"
#include "game/track/PropTarget.h"
#include "game/track/Saw.h"
#include "game/weapons/Target.h"

namespace bot {

namespace {

// How far ahead a player reads the track, and how far sideways a gate or a saw reaches: a
// gate pulls hardest at its middle, where the guns also hit it and raise its value.
constexpr float kLookAhead = 14.f;
constexpr float kReach = 0.8f;
// The pedestals are lined up with only once the gates before them are passed, and kept to until
// the runner is clear of their back: half their depth and the runner's radius past their middle.
// Swerving back to the middle earlier runs into the next pedestal's side.
constexpr float kPedestalSight = 6.f;
constexpr float kPedestalBehind = 0.6f;
// Half a pedestal's width plus the runner's radius (0.28) and the physics' contact margin:
// closer than this sideways, they meet.
constexpr float kPedestalHalfWidth = 0.82f;
constexpr float kObstacleWeight = -6.f;
constexpr float kHarmfulGateWeight = -3.f;
constexpr float kHelpfulGateWeight = 2.f;
// Anything else worth shooting (blocks, the end targets): the guns fire straight ahead.
constexpr float kShootWeight = 1.f;
// A swerve costs a little per unit, so the runner does not wander for nothing.
constexpr float kMoveCost = 0.05f;

struct Sight {
    float x;
    float weight;
};

// How much an object matters to the runner; 0 for scenery.
float Weight(engine::GameObject& object) {
    if (object.GetComponent<Saw>() || object.GetComponent<Crusher>()) {
        return kObstacleWeight;
    }
    float sign = 0.f;
    if (auto* prop = object.GetComponent<PropTarget>()) {
        sign = prop->propValue >= 0.f ? 1.f : -1.f;
    } else if (auto* money = object.GetComponent<MoneyTarget>()) {
        sign = money->moneyCount >= 0.f ? 1.f : -1.f;
    } else if (object.GetComponent<BulletDameTarget>()) {
        sign = 1.f;
    } else if (object.GetComponent<PedestalTarget>()) {
        return 0.f;
    } else {
        return object.GetComponent<Target>() ? kShootWeight : 0.f;
    }
    return sign > 0.f ? kHelpfulGateWeight : kHarmfulGateWeight;
}

std::vector<Sight> LookAhead(float z) {
    std::vector<Sight> seen;
    for (const auto& object : engine::World::Current().Objects()) {
        if (!object->IsAlive() || !object->ActiveInHierarchy()) {
            continue;
        }
        const glm::vec3 at = object->GetTransform().Position();
        const float ahead = at.z - z;
        if (ahead < -0.5f || ahead > kLookAhead) {
            continue;
        }
        if (const float weight = Weight(*object); weight != 0.f) {
            // Nearer things matter more: they are the ones the runner reaches first.
            seen.push_back({at.x, weight * (1.f - ahead / (kLookAhead + 1.f))});
        }
    }
    return seen;
}

// A broken pedestal hides itself; it still counts, as the gap it leaves.
bool OnTrack(const engine::GameObject& object, const PedestalTarget& pedestal) {
    if (object.ActiveInHierarchy()) {
        return true;
    }
    const engine::Transform* parent = object.GetTransform().Parent();
    return pedestal.count <= 0.f && parent && parent->GetGameObject().ActiveInHierarchy();
}

// The pedestals end the level: running into a standing one loses it, so the runner lines up
// with the weakest one ahead for the guns to break, and goes back to the gap a broken one
// leaves when it strays in front of another. Empty when none is in sight.
std::optional<float> PedestalAim(float x, float z) {
    std::optional<float> aim;
    float weakest = 0.f;
    bool blocked = false;
    for (const auto& object : engine::World::Current().Objects()) {
        // Where it is first: a position is a load, a component lookup casts every component.
        const glm::vec3 at = object->GetTransform().Position();
        if (!object->IsAlive() || at.z < z - kPedestalBehind || at.z - z > kPedestalSight) {
            continue;
        }
        const auto* pedestal = object->GetComponent<PedestalTarget>();
        if (!pedestal || !OnTrack(*object, *pedestal)) {
            continue;
        }
        blocked = blocked || (pedestal->count > 0.f && std::abs(at.x - x) < kPedestalHalfWidth);
        if (!aim || pedestal->count < weakest) {
            aim = at.x;
            weakest = pedestal->count;
        }
    }
    // A gap is aimed at its middle; an open lane with no pedestal is kept to.
    return aim && !blocked && weakest > 0.f ? x : aim;
}

float Score(float candidate, const std::vector<Sight>& seen) {
    float score = 0.f;
    for (const Sight& sight : seen) {
        const float off = std::abs(sight.x - candidate);
        if (off < kReach) {
            score += sight.weight * (1.f - 0.5f * off / kReach);
        }
    }
    return score;
}

}  // namespace

float TrackReader::BestX(float x, float z) {
    if (const std::optional<float> pedestal = PedestalAim(x, z)) {
        return *pedestal;
    }
    const std::vector<Sight> seen = LookAhead(z);
    // Candidates: the middle, every sight's centre and the gaps beside it.
    std::vector<float> candidates{0.f};
    for (const Sight& sight : seen) {
        candidates.insert(candidates.end(), {sight.x, sight.x - kReach, sight.x + kReach});
    }
    float best = 0.f;
    float bestScore = -1e9f;
    for (float candidate : candidates) {
        const float score = Score(candidate, seen) - kMoveCost * std::abs(candidate - x);
        if (score > bestScore + 0.01f) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace bot
