#pragma once

#include <algorithm>
#include <array>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "content/data/FieldReader.h"
#include "game/core/BlockType.h"
#include "game/core/PropType.h"

namespace content {

// The track objects a level can place, one entry each in `trackObjectTypes` at the end: its
// name in level files, its record, its field reader, its footprint and its colour. A type's
// whole data side lives in this one file, so adding a type means one record, one reader and
// one row here; what builds it in the scene is bound to the same name in
// content/templates/TrackObjectBuilders.cpp (the level reader builds without the templates).
namespace track {

// The track's walkable width: x from -trackHalfWidth to trackHalfWidth.
inline constexpr float trackHalfWidth = 1.5f;
// The longest track (and the largest wall): at the runner's pace it already takes a quarter of
// an hour, and a longer one could never be finished.
inline constexpr float maxLength = 1000.f;
// Placing tolerance, so a value written as 1.5 is not refused for float rounding.
inline constexpr float placingSlack = 1e-4f;

// How much of the track an object takes, around its position; the templates are built to it.
struct Footprint {
    float halfWidth = 0.f;
    float halfDepth = 0.f;
    // Stands on the slide ray's lane instead of the track.
    bool sideLane = false;
};

// The flat colour that stands for a type: its main paint in the scene (a material named
// "Track/<paint>") and its colour on the level maps. A glowing one is drawn unlit.
struct Colour {
    std::string_view paint;
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
    bool glow = false;
};

constexpr Colour FlatColour(std::string_view paint, float r, float g, float b, float a = 1.f) {
    return {paint, r, g, b, a, false};
}
constexpr Colour GlowColour(std::string_view paint, float r, float g, float b) {
    return {paint, r, g, b, 1.f, true};
}

// The values a level sets on each kind of track object: plain records, one per kind, with the
// component's own field names and defaults, so the builder copies them across one to one.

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

// A plain solid block with no component of its own: it stops bullets and sideways steering,
// so long thin walls divide the track into lanes. `size` is its extent, centred on its
// position in x and z, standing on its position in y.
struct Wall {
    glm::vec3 size{0.2f, 0.6f, 4.f};
};

using Values = std::variant<PropGate, MoneyGate, MoneyPack, DamageGate, CheckPoint, CircleTarget,
                            Pedestal, Saw, Conveyor, Crusher, GunReward, DoubleGun, Wall>;

// The readers: each takes the fields of its type from the entry (the position is read
// already) and reports what is wrong through the reader, keeping the default of a bad field.

inline constexpr std::array<std::string_view, 3> propTypeNames{"RANGE", "BULLETSPEED", "FIRERATE"};
inline constexpr std::array<std::string_view, 2> blockTypeNames{"WOOD", "CHAIN"};

inline void ReadBlock(FieldReader& reader, BlockType& blockType, float& blockCount) {
    reader.Choice("blockType", blockTypeNames, blockType);
    reader.Number("blockCount", blockCount, NumberBounds::AtLeast(0));
}

inline Values ReadPropGate(FieldReader& reader, const glm::vec3&) {
    PropGate gate;
    reader.Flag("IsMoving", gate.IsMoving);
    reader.Choice("propType", propTypeNames, gate.propType, FieldReader::Need::Required);
    reader.Number("propValue", gate.propValue);
    ReadBlock(reader, gate.blockType, gate.blockCount);
    return gate;
}

inline Values ReadMoneyGate(FieldReader& reader, const glm::vec3&) {
    MoneyGate gate;
    reader.Flag("IsMoving", gate.IsMoving);
    reader.Number("moneyCount", gate.moneyCount);
    ReadBlock(reader, gate.blockType, gate.blockCount);
    return gate;
}

inline Values ReadMoneyPack(FieldReader& reader, const glm::vec3&) {
    MoneyPack pack;
    reader.Flag("IsMoving", pack.IsMoving);
    return pack;
}

inline Values ReadDamageGate(FieldReader& reader, const glm::vec3&) {
    DamageGate gate;
    reader.Flag("IsMoving", gate.IsMoving);
    // The gate's fill compares a bullet's damage with dameAdd by division.
    reader.Number("dameAdd", gate.dameAdd, NumberBounds::Above(0));
    // The gate shows one to four bullet icons.
    reader.WholeNumber("numberBulletAdd", gate.numberBulletAdd, NumberBounds::Between(1, 4));
    ReadBlock(reader, gate.blockType, gate.blockCount);
    return gate;
}

inline Values ReadCheckPoint(FieldReader&, const glm::vec3&) {
    return CheckPoint{};
}

inline Values ReadCircleTarget(FieldReader& reader, const glm::vec3&) {
    CircleTarget target;
    reader.Flag("IsMoving", target.IsMoving);
    reader.Number("currentPropCount", target.currentPropCount, NumberBounds::Above(0));
    // Class factors exist for classes 0 to 3 only.
    reader.WholeNumber("classCount", target.classCount, NumberBounds::Between(1, 4));
    return target;
}

inline Values ReadPedestal(FieldReader& reader, const glm::vec3&) {
    Pedestal pedestal;
    reader.Flag("IsMoving", pedestal.IsMoving);
    reader.Number("count", pedestal.count, NumberBounds::Above(0));
    return pedestal;
}

// The saw's blade, which must stay on the track at both ends of its path.
inline constexpr float sawHalfWidth = 0.3f;
inline constexpr float sawDefaultReach = trackHalfWidth - sawHalfWidth;

inline Values ReadSaw(FieldReader& reader, const glm::vec3& position) {
    float left = -sawDefaultReach;
    float right = sawDefaultReach;
    const NumberBounds onTrack = NumberBounds::Between(-sawDefaultReach, sawDefaultReach);
    reader.Number("left", left, onTrack);
    reader.Number("right", right, onTrack);
    if (left >= right) {
        reader.Report("right", "must lie right of left (" + FieldReader::Format(left) + "), is " +
                                   FieldReader::Format(right));
    } else if (position.x < left - placingSlack || position.x > right + placingSlack) {
        reader.Report("position", "the saw must start on its path, x from " +
                                      FieldReader::Format(left) + " to " +
                                      FieldReader::Format(right) + ", is " +
                                      FieldReader::Format(position.x));
    }
    Saw saw;
    saw.left = {left, position.y, position.z};
    saw.right = {right, position.y, position.z};
    return saw;
}

inline Values ReadConveyor(FieldReader& reader, bool isRed) {
    Conveyor strip;
    strip.isRed = isRed;
    reader.Number("length", strip.length, NumberBounds::Above(0));
    reader.Number("speed", strip.speed, NumberBounds::Above(0));
    return strip;
}

inline Values ReadRedConveyor(FieldReader& reader, const glm::vec3&) {
    return ReadConveyor(reader, true);
}

inline Values ReadGreenConveyor(FieldReader& reader, const glm::vec3&) {
    return ReadConveyor(reader, false);
}

inline Values ReadCrusher(FieldReader& reader, const glm::vec3&) {
    Crusher crusher;
    reader.Number("rotationSpeed", crusher.rotationSpeed, NumberBounds::Above(0));
    return crusher;
}

inline Values ReadGunReward(FieldReader&, const glm::vec3&) {
    return GunReward{};
}

inline Values ReadDoubleGun(FieldReader& reader, const glm::vec3&) {
    DoubleGun pickup;
    reader.Flag("IsMoving", pickup.IsMoving);
    return pickup;
}

inline Values ReadWall(FieldReader& reader, const glm::vec3&) {
    Wall wall;
    glm::vec3 size = wall.size;
    if (!reader.Point("size", size)) {
        return wall;
    }
    if (std::min({size.x, size.y, size.z}) <= 0.f ||
        std::max({size.x, size.y, size.z}) > maxLength) {
        reader.Report("size",
                      "every extent must be above 0 and at most " + FieldReader::Format(maxLength));
    } else {
        wall.size = size;
    }
    return wall;
}

// Footprints that depend on the values; the others are written in their row.
inline Footprint ConveyorFootprint(const Values& values) {
    return {trackHalfWidth, std::get<Conveyor>(values).length * 0.5f};
}

inline Footprint WallFootprint(const Values& values) {
    const glm::vec3& size = std::get<Wall>(values).size;
    return {size.x * 0.5f, size.z * 0.5f};
}

template <class Record>
bool Holds(const Values& values) {
    return std::holds_alternative<Record>(values);
}

inline bool HoldsRedConveyor(const Values& values) {
    return Holds<Conveyor>(values) && std::get<Conveyor>(values).isRed;
}

inline bool HoldsGreenConveyor(const Values& values) {
    return Holds<Conveyor>(values) && !std::get<Conveyor>(values).isRed;
}

}  // namespace track

// One row of the registry's data side.
struct TrackObjectType {
    // The "type" written in level files.
    std::string_view name;
    track::Values (*read)(FieldReader& reader, const glm::vec3& position);
    // Whether read values are of this type: ConveyorRed and ConveyorGreen share one record.
    bool (*holds)(const track::Values& values);
    track::Footprint footprint;
    // For the types whose footprint comes from their values; the row's footprint is unused.
    track::Footprint (*sizedFootprint)(const track::Values& values);
    // The footprint as docs/levels.md gives it in the type's heading.
    std::string_view footprintText;
    track::Colour colour;

    track::Footprint FootprintOf(const track::Values& values) const {
        return sizedFootprint ? sizedFootprint(values) : footprint;
    }
};

namespace track {

// clang-format off
inline constexpr TrackObjectType trackObjectTypes[] = {
    {"PropGate", ReadPropGate, Holds<PropGate>, {0.5f, 0.1f}, nullptr, "1 x 0.2",
     FlatColour("TambienXanh", 0.20f, 0.72f, 0.32f)},
    {"MoneyGate", ReadMoneyGate, Holds<MoneyGate>, {0.5f, 0.1f}, nullptr, "1 x 0.2",
     FlatColour("MoneyPanelPositive", 0.96f, 0.64f, 0.10f, 0.6f)},
    {"MoneyPack", ReadMoneyPack, Holds<MoneyPack>, {0.25f, 0.25f}, nullptr, "0.5 x 0.5",
     FlatColour("Cash", 0.32f, 0.66f, 0.32f)},
    {"DamageGate", ReadDamageGate, Holds<DamageGate>, {0.5f, 0.1f}, nullptr, "1 x 0.2",
     FlatColour("DamageSign", 0.40f, 0.18f, 0.62f)},
    {"CheckPoint", ReadCheckPoint, Holds<CheckPoint>, {trackHalfWidth, 0.1f}, nullptr, "3 x 0.2",
     FlatColour("CheckpointArch", 0.98f, 0.60f, 0.16f)},
    {"CircleTarget", ReadCircleTarget, Holds<CircleTarget>, {0.3f, 0.3f}, nullptr, "0.6 x 0.6",
     FlatColour("CircleClass0", 0.20f, 0.60f, 1.f)},
    {"Pedestal", ReadPedestal, Holds<Pedestal>, {0.5f, 0.3f}, nullptr, "1 x 0.6",
     FlatColour("PedestalStone", 0.58f, 0.58f, 0.64f)},
    {"Saw", ReadSaw, Holds<Saw>, {sawHalfWidth, 0.1f}, nullptr, "0.6 x 0.2",
     FlatColour("SawHub", 0.86f, 0.20f, 0.20f)},
    {"ConveyorRed", ReadRedConveyor, HoldsRedConveyor, {}, ConveyorFootprint, "3 x `length`",
     FlatColour("ConveyorRed", 0.82f, 0.22f, 0.20f)},
    {"ConveyorGreen", ReadGreenConveyor, HoldsGreenConveyor, {}, ConveyorFootprint, "3 x `length`",
     FlatColour("ConveyorGreen", 0.20f, 0.70f, 0.30f)},
    {"Crusher", ReadCrusher, Holds<Crusher>, {0.f, 0.5f, true}, nullptr,
     "on the slide ray's lane (x 1.7 to 2.5), depth 1",
     FlatColour("CrusherFrame", 0.96f, 0.80f, 0.10f)},
    {"GunReward", ReadGunReward, Holds<GunReward>, {trackHalfWidth, 0.5f}, nullptr, "3 x 1",
     FlatColour("Podium", 0.95f, 0.76f, 0.20f)},
    {"DoubleGun", ReadDoubleGun, Holds<DoubleGun>, {0.3f, 0.3f}, nullptr, "0.6 x 0.6",
     GlowColour("PickupGlow", 0.35f, 0.95f, 1.f)},
    {"Wall", ReadWall, Holds<Wall>, {}, WallFootprint, "`size`",
     FlatColour("Wall", 0.36f, 0.44f, 0.66f)},
};
// clang-format on

}  // namespace track

// Looks the rows up by name and by read values.
class TrackObjectTypes {
public:
    static std::span<const TrackObjectType> All() { return track::trackObjectTypes; }
    // The row for a level file's "type", or nullptr.
    static const TrackObjectType* Find(std::string_view name);
    // The row that read `values`; every record belongs to one.
    static const TrackObjectType& Of(const track::Values& values);
    // "PropGate, MoneyGate, ...", for the message that refuses an unknown type.
    static std::string KnownNames();
};

}  // namespace content
