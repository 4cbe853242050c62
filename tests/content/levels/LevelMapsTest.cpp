/*
 * Builds the shipped levels into live maps and checks that what stands in each map matches its
 * level data. Type counts are compared first, then each entry is paired with a map child by
 * position. Two frames run the start steps, and a visitor chosen by the entry's value type
 * compares the component's fields and visible state. The pairing has to come before the frames,
 * because moving targets leave their entry's position once started. A second test measures the
 * ground collider against the track's width and the level's length.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/data/LevelData.h"
#include "content/data/LevelLoader.h"
#include "content/levels/LevelMaps.h"
#include "content/templates/ObstacleTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/core/NumberFormat.h"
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
#include "game/weapons/TargetDoubleGun.h"
#include "tests/content/templates/TemplateWorld.h"
#include "tests/content/templates/WiringAudit.h"

namespace content {
namespace {

using namespace engine;

using LevelMapsTest = TemplateWorld;

// The folder is read on the first call and kept in a static, so later calls share the one load and
// the returned reference stays valid until the program ends.
const std::vector<LevelData>& ShippedLevels() {
    static const std::vector<LevelData> levels =
        LevelLoader::LoadFolder(std::filesystem::path(CHAMBER_SOURCE_DIR) / "assets/levels");
    return levels;
}

// The true argument takes in inactive children too, so parts that a built map keeps switched off
// are still counted.
template <class T>
int Count(const GameObject& map) {
    return static_cast<int>(map.GetComponentsInChildren<T>(true).size());
}

// What a built map holds, under the type names that level files use.
std::map<std::string, int> Placed(const GameObject& map) {
    std::map<std::string, int> counts{
        {"PropGate", Count<PropTarget>(map)},       {"MoneyGate", Count<MoneyTarget>(map)},
        {"MoneyPack", Count<MoneyPackTarget>(map)}, {"DamageGate", Count<BulletDameTarget>(map)},
        {"CheckPoint", Count<CheckPoint>(map)},     {"CircleTarget", Count<CircleTarget>(map)},
        {"Pedestal", Count<PedestalTarget>(map)},   {"Saw", Count<Saw>(map)},
        {"Crusher", Count<Crusher>(map)},           {"GunReward", Count<GunReward>(map)},
        {"DoubleGun", Count<TargetDoubleGun>(map)},
    };
    // Both conveyor names share one class, so they can't sit in the table above; isRed decides
    // which name the strip counts under.
    for (const BangChuyen* strip : map.GetComponentsInChildren<BangChuyen>(true)) {
        ++counts[strip->isRed ? "ConveyorRed" : "ConveyorGreen"];
    }
    // A wall is a plain target.
    for (const Target* target : map.GetComponentsInChildren<Target>(true)) {
        // The search also returns gates and other classes derived from Target. typeid on the
        // dereferenced pointer gives the real type, so those add 0 and only plain targets add 1.
        counts["Wall"] += typeid(*target) == typeid(Target) ? 1 : 0;
    }
    // Listed has no key for a type that the level does not use, so zero counts must go before the
    // two maps can be equal. A level with just two saws has to give {"Saw": 2} on both sides.
    std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
    return counts;
}

// Keys come from the entries themselves. A type that Placed does not know therefore appears on
// this side only and fails the comparison instead of being passed over.
std::map<std::string, int> Listed(const LevelData& level) {
    std::map<std::string, int> counts;
    for (const TrackObjectData& entry : level.objects) {
        ++counts[std::string(entry.TypeName())];
    }
    return counts;
}

// The object the map built for an entry: the map's child standing where the entry says.
const GameObject* PlacedFor(const GameObject& map, const TrackObjectData& entry) {
    // Only direct children are looked at, by local position, since entries are given relative to
    // the map. "Track" is skipped because it is no entry's object and could stand at an entry's
    // spot. Entries are told apart by position alone: two at one spot would both get the first
    // child there.
    for (const Transform* child : map.GetTransform().Children()) {
        const GameObject& object = child->GetGameObject();
        if (glm::distance(child->LocalPosition(), entry.position) < 1e-5f &&
            object.Name() != "Track") {
            return &object;
        }
    }
    return nullptr;
}

// A negative number already carries its minus, so only zero and above need a sign: "5" with 5
// becomes "+5", "-3" with -3 stays "-3".
std::string Signed(const std::string& number, float value) {
    return value >= 0.f ? "+" + number : number;
}

// At most one cover shows. CHAIN with a count of 3 shows the lock and hides the wood, any other
// type does the reverse, and a count of 0 hides both whatever the type.
template <class Gate, class Values>
void ExpectBlock(const Gate& gate, const Values& values) {
    EXPECT_EQ(gate.blockType, values.blockType);
    EXPECT_EQ(gate.blockCount, values.blockCount);
    const bool chain = values.blockType == BlockType::CHAIN;
    const bool standing = values.blockCount > 0.f;
    EXPECT_EQ(gate.lockObject->ActiveSelf(), standing && chain);
    EXPECT_EQ(gate.woodObject->ActiveSelf(), standing && !chain);
}

// The level's values on the components, and what the started components show of them.
struct ExpectValues {
    const GameObject& placed;

    // Has to return a reference, so there is nothing to hand back when the component is missing,
    // and ASSERT macros need a void function. The failure is recorded with the object's name
    // first, then the throw leaves the visitor.
    template <class T>
    T& Get() const {
        T* found = placed.GetComponentInChildren<T>(true);
        if (!found) {
            ADD_FAILURE() << placed.Name() << " has no " << typeid(T).name();
            throw std::runtime_error("missing component");
        }
        return *found;
    }

    void operator()(const track::PropGate& v) const {
        const auto& gate = Get<PropTarget>();
        EXPECT_EQ(gate.IsMoving, v.IsMoving);
        EXPECT_EQ(gate.propType, v.propType);
        EXPECT_EQ(gate.propValue, v.propValue);
        EXPECT_EQ(gate.propCountText->text,
                  Signed(NumberFormat::General(v.propValue), v.propValue));
        ExpectBlock(gate, v);
    }
    void operator()(const track::MoneyGate& v) const {
        const auto& gate = Get<MoneyTarget>();
        EXPECT_EQ(gate.IsMoving, v.IsMoving);
        EXPECT_EQ(gate.moneyCount, v.moneyCount);
        // Money is formatted with one decimal, where the prop gate uses the general format.
        EXPECT_EQ(gate.moneyCountText->text,
                  Signed(NumberFormat::OneDecimal(v.moneyCount), v.moneyCount));
        ExpectBlock(gate, v);
    }
    void operator()(const track::MoneyPack& v) const {
        EXPECT_EQ(Get<MoneyPackTarget>().IsMoving, v.IsMoving);
    }
    void operator()(const track::DamageGate& v) const {
        const auto& gate = Get<BulletDameTarget>();
        EXPECT_EQ(gate.IsMoving, v.IsMoving);
        EXPECT_EQ(gate.dameAdd, v.dameAdd);
        EXPECT_EQ(gate.numberBulletAdd, v.numberBulletAdd);
        EXPECT_EQ(gate.bulletDameText->text, NumberFormat::General(v.dameAdd));
        int shown = 0;
        // The bullet count is shown as lit icons, not text. A numberBulletAdd larger than the icon
        // list can't be shown and fails here.
        for (const Ref<Transform>& icon : gate.listBullet) {
            shown += icon->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, v.numberBulletAdd);
        ExpectBlock(gate, v);
    }
    void operator()(const track::CheckPoint&) const { Get<CheckPoint>(); }
    void operator()(const track::CircleTarget& v) const {
        const auto& target = Get<CircleTarget>();
        EXPECT_EQ(target.IsMoving, v.IsMoving);
        EXPECT_EQ(target.currentPropCount, v.currentPropCount);
        // The class count is read back through the number of materials the target holds.
        EXPECT_EQ(target.material.size(), static_cast<std::size_t>(v.classCount));
        EXPECT_EQ(target.propCountText->text, NumberFormat::General(v.currentPropCount));
    }
    void operator()(const track::Pedestal& v) const {
        const auto& pedestal = Get<PedestalTarget>();
        EXPECT_EQ(pedestal.IsMoving, v.IsMoving);
        EXPECT_EQ(pedestal.count, v.count);
        EXPECT_EQ(pedestal.countText->text, NumberFormat::General(v.count));
    }
    void operator()(const track::Saw& v) const {
        const auto& saw = Get<Saw>();
        // The level gives the two ends without the blade's height, so an end at y 0 is expected at
        // y bladeHeight.
        const glm::vec3 lift{0.f, ObstacleTemplates::bladeHeight, 0.f};
        EXPECT_LT(glm::distance(saw.left->Position(), v.left + lift), 1e-4f);
        EXPECT_LT(glm::distance(saw.right->Position(), v.right + lift), 1e-4f);
    }
    void operator()(const track::Conveyor& v) const {
        const auto& strip = Get<BangChuyen>();
        EXPECT_EQ(strip.isRed, v.isRed);
        EXPECT_EQ(strip.speed, v.speed);
        const Bounds area = strip.GetGameObject().GetComponent<BoxCollider>()->bounds();
        // The strip is centred on its entry: a length of 4 at z 10 has to cover z 8 to 12.
        EXPECT_NEAR(area.Size().z, v.length, 1e-4f);
        EXPECT_NEAR(area.center.z, placed.GetTransform().Position().z, 1e-4f);
    }
    void operator()(const track::Crusher& v) const {
        EXPECT_EQ(Get<Crusher>().rotationSpeed, v.rotationSpeed);
    }
    void operator()(const track::GunReward&) const {
        const auto& reward = Get<GunReward>();
        // A failed ASSERT returns from this operator only; the test then carries on with the next
        // entry.
        ASSERT_EQ(reward.listGun.size(), static_cast<std::size_t>(TemplateWorld::kGuns));
        int shown = 0;
        for (const Ref<GameObject>& gun : reward.listGun) {
            shown += gun->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
    }
    void operator()(const track::DoubleGun& v) const {
        EXPECT_EQ(Get<TargetDoubleGun>().IsMoving, v.IsMoving);
    }
    void operator()(const track::Wall& v) const {
        // A wall's position is the middle of its foot, not its centre: one 3 high at y 0 reaches
        // from 0 to 3.
        const Bounds block = placed.GetComponent<BoxCollider>()->bounds();
        EXPECT_LT(glm::distance(block.Size(), v.size), 1e-4f);
        EXPECT_NEAR(block.Min().y, placed.GetTransform().Position().y, 1e-4f);
    }
    // A type newer than these checks: a shipped level must not place it with its values
    // unchecked.
    template <class Unchecked>
    void operator()(const Unchecked&) const {
        // Overloads that are not templates win an equal match, so this one is chosen only for a
        // value type without its own check.
        ADD_FAILURE() << placed.Name() << ": no check of its values here";
    }
};

TEST_F(LevelMapsTest, EveryShippedLevelBuildsEachObjectWithItsValues) {
    const std::vector<LevelData>& levels = ShippedLevels();
    // With no levels the loop below would pass without checking anything.
    ASSERT_FALSE(levels.empty());
    const auto maps = LevelMaps::BuildAll(levels, kGuns);
    ASSERT_EQ(maps.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelData& level = levels[i];
        SCOPED_TRACE(level.file);
        ASSERT_NE(maps[i], nullptr);
        GameObject& map = maps[i]->Instantiate();
        EXPECT_EQ(Placed(map), Listed(level));
        EXPECT_EQ(MissingReferences(map), std::vector<std::string>{});
        // Found before the start steps, which set moving targets on their way.
        std::vector<const GameObject*> placed;
        // A null result is kept in the list so that index k still lines up with level.objects; it
        // is asserted after the frames.
        for (const TrackObjectData& entry : level.objects) {
            placed.push_back(PlacedFor(map, entry));
        }
        Frames(2);
        for (std::size_t k = 0; k < level.objects.size(); ++k) {
            SCOPED_TRACE("entry " + std::to_string(k) + " (" +
                         std::string(level.objects[k].TypeName()) + ")");
            ASSERT_NE(placed[k], nullptr);
            std::visit(ExpectValues{*placed[k]}, level.objects[k].values);
        }
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
        // The map goes at once, and the log with it, so that neither its objects nor its messages
        // count against the next level.
        Object::DestroyImmediate(map);
        log.Clear();
    }
}

TEST_F(LevelMapsTest, TheGroundRunsTheTrackWidthPastBothEndsOfTheLevel) {
    const LevelData& level = ShippedLevels().front();
    // The list of templates lives only for this statement; the map refers to the instance, which
    // stays in the world.
    GameObject& map = LevelMaps::BuildAll({level}, kGuns).front()->Instantiate();
    const Transform* track = map.GetTransform().Find("Track");
    ASSERT_NE(track, nullptr);
    // The ground spans the track's width from before the start to past the end.
    Bounds ground{};
    bool found = false;
    for (const BoxCollider* box : track->GetGameObject().GetComponentsInChildren<BoxCollider>()) {
        if (box->GetGameObject().Name() == "GroundCollider") {
            ground = box->bounds();
            found = true;
        }
    }
    ASSERT_TRUE(found);
    // The ground's top face is height 0. Its width is twice trackHalfWidth, which counts from the
    // centre line, and its ends must lie strictly beyond 0 and the level's length.
    EXPECT_NEAR(ground.Max().y, 0.f, 1e-5f);
    EXPECT_NEAR(ground.Size().x, 2.f * LevelData::trackHalfWidth, 1e-5f);
    EXPECT_LT(ground.Min().z, 0.f);
    EXPECT_GT(ground.Max().z, level.length);
}

}  // namespace
}  // namespace content
