/*
 * Turns the kind of record held in a track object's variant into the type word of the level files,
 * by visiting the variant with one overload per record struct. A kind added to the variant without
 * an overload here stops the build.
 */
#include "content/data/TrackObjectData.h"

namespace content {
namespace {

struct TypeNameOf {
    std::string_view operator()(const track::PropGate&) const { return "PropGate"; }
    std::string_view operator()(const track::MoneyGate&) const { return "MoneyGate"; }
    std::string_view operator()(const track::MoneyPack&) const { return "MoneyPack"; }
    std::string_view operator()(const track::DamageGate&) const { return "DamageGate"; }
    std::string_view operator()(const track::CheckPoint&) const { return "CheckPoint"; }
    std::string_view operator()(const track::CircleTarget&) const { return "CircleTarget"; }
    std::string_view operator()(const track::Pedestal&) const { return "Pedestal"; }
    std::string_view operator()(const track::Saw&) const { return "Saw"; }
    // The one overload that reads the record: a single struct serves both strips, so the default
    // isRed of false gives "ConveyorGreen".
    std::string_view operator()(const track::Conveyor& strip) const {
        return strip.isRed ? "ConveyorRed" : "ConveyorGreen";
    }
    std::string_view operator()(const track::Crusher&) const { return "Crusher"; }
    std::string_view operator()(const track::GunReward&) const { return "GunReward"; }
    std::string_view operator()(const track::DoubleGun&) const { return "DoubleGun"; }
    std::string_view operator()(const track::Wall&) const { return "Wall"; }
};

}  // namespace

// The views point at string literals, so they outlive the object.
std::string_view TrackObjectData::TypeName() const {
    return std::visit(TypeNameOf{}, values);
}

}  // namespace content
