/*
 * Turns level entries into track objects through one table that ties a type name to its template
 * id, component name, build function and component check. Build looks up the entry's type, the
 * row's function unpacks the matching record from the variant, and a small builder makes the
 * object, places it and copies the level's values onto its component. Faults compares the table
 * with the list of known types, so a type added on one side only is reported. A new type needs a
 * record, a builder here and a row in the table.
 */
#include "content/templates/TrackObjectBuilders.h"

#include <algorithm>
#include <variant>

#include "content/templates/GateTemplates.h"
#include "content/templates/ObstacleTemplates.h"
#include "content/templates/TargetTemplates.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/track/BangChuyen.h"
#include "game/track/BulletDameTarget.h"
#include "game/track/CheckPoint.h"
#include "game/track/CircleTarget.h"
#include "game/track/Crusher.h"
#include "game/track/MoneyPackTarget.h"
#include "game/track/MoneyTarget.h"
#include "game/track/PedestalTarget.h"
#include "game/track/PropTarget.h"
#include "game/track/Saw.h"
#include "game/weapons/GunReward.h"
#include "game/weapons/Target.h"
#include "game/weapons/TargetDoubleGun.h"

namespace content {

using namespace engine;

namespace {

using Place = TrackObjectPlace;

// The root of a component's object, placed at the entry's position.
template <class Component>
Component& At(const Place& place, Component& component) {
    // The position is local, so it counts from the parent the object was built under. Handing the
    // component back lets a build call be wrapped in At and its result used directly.
    component.GetGameObject().GetTransform().SetLocalPosition(place.position);
    return component;
}

// For objects without a component to return. Being no template, this overload wins for a
// GameObject, on which the one above would not compile.
GameObject& At(const Place& place, GameObject& root) {
    root.GetTransform().SetLocalPosition(place.position);
    return root;
}

// Shared by the three gates. It works for any pair of types that both name these two fields, with
// no common base needed.
template <class Gate, class Record>
void SetBlock(Gate& gate, const Record& values) {
    gate.blockType = values.blockType;
    gate.blockCount = values.blockCount;
}

// Builds the gate first, then writes the entry's values over the component's defaults. The other
// gates follow the same steps with their own fields.
GameObject& BuildPropGate(const Place& place, const track::PropGate& values) {
    PropTarget& gate = At(place, GateTemplates::BuildPropGate(place.parent));
    gate.IsMoving = values.IsMoving;
    gate.propType = values.propType;
    gate.propValue = values.propValue;
    SetBlock(gate, values);
    return gate.GetGameObject();
}

GameObject& BuildMoneyGate(const Place& place, const track::MoneyGate& values) {
    MoneyTarget& gate = At(place, GateTemplates::BuildMoneyGate(place.parent));
    gate.IsMoving = values.IsMoving;
    gate.moneyCount = values.moneyCount;
    SetBlock(gate, values);
    return gate.GetGameObject();
}

// A money pack has no block or lock, so movement is the only value it takes.
GameObject& BuildMoneyPack(const Place& place, const track::MoneyPack& values) {
    MoneyPackTarget& pack = At(place, TargetTemplates::BuildMoneyPack(place.parent));
    pack.IsMoving = values.IsMoving;
    return pack.GetGameObject();
}

GameObject& BuildDamageGate(const Place& place, const track::DamageGate& values) {
    BulletDameTarget& gate = At(place, GateTemplates::BuildDamageGate(place.parent));
    gate.IsMoving = values.IsMoving;
    gate.dameAdd = values.dameAdd;
    gate.numberBulletAdd = values.numberBulletAdd;
    SetBlock(gate, values);
    return gate.GetGameObject();
}

// The record carries nothing to apply. The unnamed parameter stays because Unpacked requires this
// signature from each builder.
GameObject& BuildCheckPoint(const Place& place, const track::CheckPoint&) {
    return At(place, TargetTemplates::BuildCheckPoint(place.parent)).GetGameObject();
}

GameObject& BuildCircleTarget(const Place& place, const track::CircleTarget& values) {
    // The holder is what gets placed; the ball keeps its height above it.
    GameObject& holder = At(place, TargetTemplates::BuildCircleTarget(place.parent));
    // The component sits on the ball, below the holder, so it is searched for among the children.
    // The result is used unchecked, so the template must go on creating a CircleTarget.
    CircleTarget& target = *holder.GetComponentInChildren<CircleTarget>(true);
    target.IsMoving = values.IsMoving;
    target.currentPropCount = values.currentPropCount;
    // Goes through the template's setter because the count stands for a list of palette colours; a
    // count of zero still gives one class.
    TargetTemplates::SetClassCount(target, values.classCount);
    return holder;
}

GameObject& BuildPedestal(const Place& place, const track::Pedestal& values) {
    PedestalTarget& pedestal = At(place, TargetTemplates::BuildPedestal(place.parent));
    pedestal.IsMoving = values.IsMoving;
    pedestal.count = values.count;
    return pedestal.GetGameObject();
}

// Without the subtraction the base would count twice: for a saw at z 20 with an end at z 20, the
// end must be stored as 0, since placing the path adds the 20 back.
GameObject& BuildSaw(const Place& place, const track::Saw& values) {
    // The level gives the ends in world space; the path holds them from the saw's base.
    return At(place, ObstacleTemplates::BuildSaw(place.parent, values.left - place.position,
                                                 values.right - place.position));
}

// Serves both the red and the green type. The colour comes from the record's isRed and not from
// the type name, and it is passed in with the length because the arrows are laid out while
// building; the speed can follow afterwards.
GameObject& BuildConveyor(const Place& place, const track::Conveyor& values) {
    BangChuyen& strip =
        At(place, ObstacleTemplates::BuildConveyor(place.parent, values.isRed, values.length));
    strip.speed = values.speed;
    return strip.GetGameObject();
}

GameObject& BuildCrusher(const Place& place, const track::Crusher& values) {
    Crusher& crusher = At(place, ObstacleTemplates::BuildCrusher(place.parent));
    crusher.rotationSpeed = values.rotationSpeed;
    return crusher.GetGameObject();
}

// The number of models comes from the place, not from the level's record, since it depends on the
// gun catalogue and is the same for every entry.
GameObject& BuildGunReward(const Place& place, const track::GunReward&) {
    return At(place, TargetTemplates::BuildGunReward(place.parent, place.gunCount)).GetGameObject();
}

GameObject& BuildDoubleGun(const Place& place, const track::DoubleGun& values) {
    TargetDoubleGun& pickup = At(place, TargetTemplates::BuildDoubleGun(place.parent));
    pickup.IsMoving = values.IsMoving;
    return pickup.GetGameObject();
}

// The size goes in at build time, as both the collider and the block are made from it.
GameObject& BuildWall(const Place& place, const track::Wall& values) {
    return At(place, ObstacleTemplates::BuildWall(place.parent, values.size)).GetGameObject();
}

// A row's build: the record's builder, given the values its type reads.
template <class Record, GameObject& (*Build)(const Place&, const Record&)>
GameObject& Unpacked(const Place& place, const track::Values& values) {
    // std::get throws std::bad_variant_access when the values hold another record, so a row's
    // record type must be the one its type's reader produces. Taking the builder as a template
    // argument gives each row a plain function of one common signature, which the constexpr table
    // can store.
    return Build(place, std::get<Record>(values));
}

// Tells whether a built object has the component its row promises. It searches below the root as
// well, since a circle target's component is on a child.
template <class Component>
bool Carries(const GameObject& root) {
    return root.GetComponentInChildren<Component>(true) != nullptr;
}

// clang-format off
constexpr TrackObjectBuilder kBuilders[] = {
    {"PropGate", TrackTemplates::propGate, "PropTarget",
     Unpacked<track::PropGate, BuildPropGate>, Carries<PropTarget>},
    {"MoneyGate", TrackTemplates::moneyGate, "MoneyTarget",
     Unpacked<track::MoneyGate, BuildMoneyGate>, Carries<MoneyTarget>},
    {"MoneyPack", TrackTemplates::moneyPack, "MoneyPackTarget",
     Unpacked<track::MoneyPack, BuildMoneyPack>, Carries<MoneyPackTarget>},
    {"DamageGate", TrackTemplates::damageGate, "BulletDameTarget",
     Unpacked<track::DamageGate, BuildDamageGate>, Carries<BulletDameTarget>},
    {"CheckPoint", TrackTemplates::checkPoint, "CheckPoint",
     Unpacked<track::CheckPoint, BuildCheckPoint>, Carries<CheckPoint>},
    {"CircleTarget", TrackTemplates::circleTarget, "CircleTarget",
     Unpacked<track::CircleTarget, BuildCircleTarget>, Carries<CircleTarget>},
    {"Pedestal", TrackTemplates::pedestal, "PedestalTarget",
     Unpacked<track::Pedestal, BuildPedestal>, Carries<PedestalTarget>},
    {"Saw", TrackTemplates::saw, "Saw",
     Unpacked<track::Saw, BuildSaw>, Carries<Saw>},
    {"ConveyorRed", TrackTemplates::conveyorRed, "BangChuyen",
     Unpacked<track::Conveyor, BuildConveyor>, Carries<BangChuyen>},
    {"ConveyorGreen", TrackTemplates::conveyorGreen, "BangChuyen",
     Unpacked<track::Conveyor, BuildConveyor>, Carries<BangChuyen>},
    {"Crusher", TrackTemplates::crusher, "Crusher",
     Unpacked<track::Crusher, BuildCrusher>, Carries<Crusher>},
    {"GunReward", TrackTemplates::gunReward, "GunReward",
     Unpacked<track::GunReward, BuildGunReward>, Carries<GunReward>},
    {"DoubleGun", TrackTemplates::doubleGun, "TargetDoubleGun",
     Unpacked<track::DoubleGun, BuildDoubleGun>, Carries<TargetDoubleGun>},
    {"Wall", TrackTemplates::wall, "Target",
     Unpacked<track::Wall, BuildWall>, Carries<Target>},
};
// clang-format on

}  // namespace

// The view points into a constant table that lives as long as the program, so callers may keep it.
std::span<const TrackObjectBuilder> TrackObjectBuilders::All() {
    return kBuilders;
}

// An exact, case-sensitive match over a short table. The pointer refers to the table's own row and
// is null when no row has the name.
const TrackObjectBuilder* TrackObjectBuilders::Find(std::string_view type) {
    const auto found =
        std::find_if(std::begin(kBuilders), std::end(kBuilders),
                     [type](const TrackObjectBuilder& row) { return row.type == type; });
    return found == std::end(kBuilders) ? nullptr : &*found;
}

// Checks the real tables; the overload below takes any pair, so the rules can be tried on made-up
// ones.
std::vector<std::string> TrackObjectBuilders::Faults() {
    return Faults(TrackObjectTypes::All(), kBuilders);
}

// Returns one message per mismatch, and an empty list when types and rows pair up one to one.
std::vector<std::string> TrackObjectBuilders::Faults(std::span<const TrackObjectType> types,
                                                     std::span<const TrackObjectBuilder> builders) {
    std::vector<std::string> faults;
    for (const TrackObjectType& type : types) {
        // Counting instead of searching also catches duplicates: two rows named "Saw" give a count
        // of 2, and Find would only ever reach the first.
        const auto bound =
            std::count_if(builders.begin(), builders.end(),
                          [&type](const TrackObjectBuilder& row) { return row.type == type.name; });
        if (bound != 1) {
            faults.push_back("track object type \"" + std::string(type.name) + "\" has " +
                             std::to_string(bound) + " builders, needs one");
        }
    }
    // The other direction, for rows the first pass cannot see. A row misspelt "Sow" gives two
    // messages: "Saw" has 0 builders, and "Sow" names no type.
    for (const TrackObjectBuilder& row : builders) {
        const bool typed =
            std::any_of(types.begin(), types.end(),
                        [&row](const TrackObjectType& type) { return type.name == row.type; });
        if (!typed) {
            faults.push_back("builder \"" + std::string(row.type) +
                             "\" names no track object type (content/data/TrackObjectTypes.h)");
        }
    }
    return faults;
}

// Gives the values an entry of this type has before its level sets any, by running the type's own
// reader, so the defaults are not written down a second time here.
track::Values TrackObjectBuilders::DefaultValues(const TrackObjectType& type) {
    // An entry with no fields: every value keeps its record's default. What a required field
    // would report is not wanted here.
    std::vector<std::string> unused;
    // The reader needs somewhere to put its messages; this list is dropped on return.
    FieldReader reader(JsonValue(), std::string(type.name), unused);
    return type.read(reader, glm::vec3(0.f));
}

// An unknown type is logged and gives null, so one bad entry does not stop the rest of the level,
// and callers must be ready for the null.
GameObject* TrackObjectBuilders::Build(const TrackObjectData& object, Transform* parent,
                                       int gunCount) {
    const std::string_view type = object.TypeName();
    const TrackObjectBuilder* builder = Find(type);
    if (!builder) {
        Log::Error("TrackObjectBuilders: no builder for track object \"" + std::string(type) +
                   "\"; it is left out");
        return nullptr;
    }
    // The braces fill a TrackObjectPlace in the order of its members. The entry's values must hold
    // the record of its own type, or the unpacking throws.
    return &builder->build({parent, object.position, gunCount}, object.values);
}

}  // namespace content
