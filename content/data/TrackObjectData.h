#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <variant>

#include "content/data/TrackObjectTypes.h"

namespace content {

// What a level file says about one track object: where it stands and its values (one of the
// records of content/data/TrackObjectTypes.h). Positions are world units on the track: x
// across (0 is the middle), y up (0 is the track surface), z along the run (the runner starts
// at 0).
struct TrackObjectData {
    using Values = track::Values;
    glm::vec3 position{0.f};
    Values values;

    // The "type" written in level files: the conveyor is "ConveyorRed" or "ConveyorGreen".
    std::string_view TypeName() const { return Type().name; }
    const TrackObjectType& Type() const { return TrackObjectTypes::Of(values); }

    template <class Kind>
    bool Is() const {
        return std::holds_alternative<Kind>(values);
    }
    template <class Kind>
    const Kind& As() const {
        return std::get<Kind>(values);
    }
};

}  // namespace content
