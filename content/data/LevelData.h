#pragma once

#include <string>
#include <vector>

#include "content/data/TrackObjectData.h"

namespace content {

// One level as read from assets/levels/: a checked description of the track, not yet built.
struct LevelData {
    // The track's walkable width: x from -halfWidth to halfWidth.
    static constexpr float trackHalfWidth = track::trackHalfWidth;
    // Moving targets swing between these world X values.
    static constexpr float swingStartX = -1.f;
    static constexpr float swingEndX = 1.f;
    // The slide ray runs beside the track at sideLaneX; crushers stand on its lane.
    static constexpr float sideLaneX = 2.1f;
    static constexpr float sideLaneMinX = 1.7f;
    static constexpr float sideLaneMaxX = 2.5f;
    // The runner's forward speed off the conveyors, and on a red and a green strip.
    static constexpr float runSpeed = 1.f;
    static constexpr float redConveyorSpeed = 0.5f;
    static constexpr float greenConveyorSpeed = 2.f;

    // Where it came from, as the loader's messages name it ("levels/level03", "level03.json").
    std::string file;
    std::string name;
    // The track runs from z 0 to z length.
    float length = 0.f;
    // In file order.
    std::vector<TrackObjectData> objects;

    // The gun reward's z (a valid level has exactly one), or `length` when there is none.
    float FinishZ() const;
    // Seconds from the start to the gun reward at the runner's speed, slowed and sped up by the
    // conveyors on the way; saws' push-backs are not counted.
    float RunSeconds() const;
};

}  // namespace content
