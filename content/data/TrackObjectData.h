#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <variant>

#include "game/core/BlockType.h"
#include "game/core/PropType.h"

namespace content {

// The values a level sets on each kind of track object: plain records, one per kind, with the
// component's own field names and defaults, so the template that builds an object copies them
// across one to one.
namespace track {

// PropTarget.
struct PropGate {
    bool IsMoving = false;
    PropType propType = PropType::RANGE;
    float propValue = 1.f;
    BlockType blockType = BlockType::WOOD;
    float blockCount = 0.f;
};

// MoneyTarget.
struct MoneyGate {
    bool IsMoving = false;
    float moneyCount = 0.f;
    BlockType blockType = BlockType::WOOD;
    float blockCount = 0.f;
};

// MoneyPackTarget. Every pack is worth the same, so a level sets only its movement.
struct MoneyPack {
    bool IsMoving = false;
};

// BulletDameTarget.
struct DamageGate {
    bool IsMoving = false;
    float dameAdd = 2.f;
    int numberBulletAdd = 2;
    BlockType blockType = BlockType::WOOD;
    float blockCount = 0.f;
};

// CheckPoint: spans the track and takes nothing from the level.
struct CheckPoint {};

// CircleTarget. `classCount` is how many colour classes (entries of `material`) it gets: with
// three or four the third full bar breaks it, with one or two it only breaks by hit points.
struct CircleTarget {
    bool IsMoving = false;
    float currentPropCount = 120.f;
    int classCount = 3;
};

// PedestalTarget.
struct Pedestal {
    bool IsMoving = false;
    float count = 5.f;
};

// Saw, with the world positions of the transforms `left` and `right` that end its path.
struct Saw {
    glm::vec3 left{0.f};
    glm::vec3 right{0.f};
};

// BangChuyen. `length` is how far the strip runs along z, centred on its position.
struct Conveyor {
    bool isRed = false;
    float length = 6.f;
    float speed = 10.f;
};

// Crusher, beside the track on the slide ray's lane.
struct Crusher {
    float rotationSpeed = 5.f;
};

// GunReward: the end of the level; it shows the gun in use and takes nothing from the level.
struct GunReward {};

// TargetDoubleGun.
struct DoubleGun {
    bool IsMoving = false;
};

// A plain solid block with no component: it stops bullets and sideways steering, so long
// thin walls divide the track into lanes. `size` is its extent, centred on its position in
// x and z, standing on its position in y.
struct Wall {
    glm::vec3 size{0.2f, 0.6f, 4.f};
};

}  // namespace track

// What a level file says about one track object: where it stands and its values. Positions are
// world units on the track: x across (0 is the middle), y up (0 is the track surface), z along
// the run (the runner starts at 0).
struct TrackObjectData {
    using Values = std::variant<track::PropGate, track::MoneyGate, track::MoneyPack,
                                track::DamageGate, track::CheckPoint, track::CircleTarget,
                                track::Pedestal, track::Saw, track::Conveyor, track::Crusher,
                                track::GunReward, track::DoubleGun, track::Wall>;
    glm::vec3 position{0.f};
    Values values;

    // The "type" written in level files: the conveyor is "ConveyorRed" or "ConveyorGreen".
    std::string_view TypeName() const;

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
