/*
 * Works out from a level's objects and length where the run ends and how long it takes.
 */
#include "content/data/LevelData.h"

#include <algorithm>

namespace content {

float LevelData::FinishZ() const {
    for (const TrackObjectData& object : objects) {
        if (object.Is<track::GunReward>()) {
            return object.position.z;
        }
    }
    return length;
}

float LevelData::RunSeconds() const {
    const float finish = FinishZ();
    float seconds = finish / runSpeed;
    for (const TrackObjectData& object : objects) {
        if (!object.Is<track::Conveyor>()) {
            continue;
        }
        const track::Conveyor& strip = object.As<track::Conveyor>();
        const float from = std::max(0.f, object.position.z - strip.length * 0.5f);
        const float to = std::min(finish, object.position.z + strip.length * 0.5f);
        if (to <= from) {
            continue;
        }
        const float speed = strip.isRed ? redConveyorSpeed : greenConveyorSpeed;
        // Replaces the plain running time over the strip with the time at its own speed: 4 units
        // of red add 4 / 0.5 - 4 / 1 = 4 seconds, 4 of green save 2.
        seconds += (to - from) / speed - (to - from) / runSpeed;
    }
    return seconds;
}

}  // namespace content
