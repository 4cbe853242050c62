/*
 * Begin stores the starting counters of the active pedestals and saws, Update compares the saws
 * with theirs, and Blocker sets the pedestals' present strength beside the stored one. Begin has
 * to run anew for each level, since it replaces the lists the other two walk; objects that turn up
 * later are not followed. Positions are read at the moment of each call.
 */
#include "app/bot/LevelWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/Character.h"
#include "game/track/PedestalTarget.h"
#include "game/track/Saw.h"

namespace bot {

namespace {

// Pedestals closer than this along the track stand in one row.
constexpr float kRowDepth = 1.f;

}  // namespace

void LevelWatch::Begin(double clock) {
    start = clock;
    pedestals.clear();
    saws.clear();
    touches.clear();
    // Runs parallel to `pedestals`: the same index means the same pedestal.
    std::vector<float> rowZ;
    for (const auto& object : engine::World::Current().Objects()) {
        if (!object->IsAlive() || !object->ActiveInHierarchy()) {
            continue;
        }
        if (auto* pedestal = object->GetComponent<PedestalTarget>()) {
            pedestals.push_back({*pedestal, pedestal->count, 0});
            rowZ.push_back(object->GetTransform().Position().z);
        }
        if (auto* saw = object->GetComponent<Saw>()) {
            saws.push_back({*saw, saw->collideTimeRemain});
        }
    }
    std::vector<float> sorted = rowZ;
    std::sort(sorted.begin(), sorted.end());
    std::vector<float> rowStarts;
    for (float z : sorted) {
        // Depth is measured from the row's first pedestal, so near neighbours cannot chain into
        // one long row: z of 10, 10.6 and 11.2 start rows at 10 and 11.2.
        if (rowStarts.empty() || z - rowStarts.back() > kRowDepth) {
            rowStarts.push_back(z);
        }
    }
    rows = static_cast<int>(rowStarts.size());
    for (std::size_t i = 0; i < pedestals.size(); ++i) {
        // Counting the row starts up to this z gives the 1-based row: 10.6 passes only the start
        // at 10, so row 1.
        const auto row = std::upper_bound(rowStarts.begin(), rowStarts.end(), rowZ[i] + 1e-3f);
        pedestals[i].row = static_cast<int>(row - rowStarts.begin());
    }
}

void LevelWatch::Update(double clock) {
    for (WatchedSaw& watched : saws) {
        const Saw* saw = watched.saw.Get();
        // A drop of several between two updates is still one touch.
        if (saw && saw->collideTimeRemain < watched.remain) {
            watched.remain = saw->collideTimeRemain;
            touches.push_back({"Saw", saw->GetTransform().Position().z, clock});
        }
    }
}

std::optional<LevelWatch::Pedestal> LevelWatch::Blocker() const {
    const Character* runner = engine::World::Current().FindFirstObjectOfType<Character>();
    if (!runner) {
        return std::nullopt;
    }
    const glm::vec3 at = runner->GetTransform().Position();
    std::optional<Pedestal> nearest;
    float best = 0.f;
    for (const WatchedPedestal& watched : pedestals) {
        const PedestalTarget* target = watched.target.Get();
        // The level's end has already hidden the track: a standing pedestal is one with
        // strength left.
        if (!target || target->count <= 0.f) {
            continue;
        }
        const glm::vec3 p = target->GetTransform().Position();
        const float distance = std::hypot(p.x - at.x, p.z - at.z);
        // On equal distances the pedestal found first stays.
        if (!nearest || distance < best) {
            best = distance;
            nearest = Pedestal{watched.row, rows, p.x, watched.count, target->count};
        }
    }
    return nearest;
}

}  // namespace bot
