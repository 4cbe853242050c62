/*
 * Tests how level JSON becomes LevelData and what is logged when it does not. The shipped levels
 * are read as a folder and through Resources, and are held to rules of play such as run time and
 * pedestal rows; small texts from LevelWith go through LevelLoader::Parse, or through LoadFolder
 * as files in a temporary folder. Unlike a catalogue, a level with any fault tested here is
 * dropped whole, while the other files of its folder still load. Faults are checked by their log
 * lines, which the fixture captures and HasErrorWith searches.
 */
#include "content/data/LevelLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/LogCapture.h"
#include "engine/io/Resources.h"
#include "tests/engine/io/ScopedTempDir.h"

using namespace engine;
using content::LevelData;
using content::LevelLoader;
using content::TrackObjectData;
namespace track = content::track;

namespace {

// The tests use this folder directly, and its parent as the assets root when levels are read
// through Resources.
const std::filesystem::path shippedLevels =
    std::filesystem::path(CHAMBER_SOURCE_DIR) / "assets/levels";

// A level that passes every check, to which a case adds one entry.
std::string LevelWith(const std::string& extraEntry) {
    // Entries are counted from 0 and two are already here, so the added one is entry 2 in messages
    // and objects[2] in the result. The argument may hold several entries parted by commas, which
    // become 2, 3 and so on. The GunReward at z 26 is the finish, inside the length of 30. An
    // empty argument adds no comma, since JSON allows none after the last element.
    return R"({"name": "Probe", "length": 30, "objects": [
        {"type": "Pedestal", "position": [0, 0, 20], "count": 4},
        {"type": "GunReward", "position": [0, 0, 26]})" +
           (extraEntry.empty() ? "" : ",\n        " + extraEntry) + "]}";
}

// True when a single error line holds every piece, in any order. Pieces found in separate lines,
// or in a warning, do not count, so a match ties file, entry, field and reason to the same fault.
bool HasErrorWith(const LogCapture& log, const std::vector<std::string>& pieces) {
    for (const LogLine& line : log.Lines()) {
        const bool all = std::all_of(pieces.begin(), pieces.end(), [&line](const std::string& p) {
            return line.text.find(p) != std::string::npos;
        });
        if (line.level == LogLevel::Error && all) {
            return true;
        }
    }
    return false;
}

// The console is silenced because many tests provoke errors on purpose. The assets root is left
// alone here; the one test that needs it sets it and puts it back.
class LevelLoaderTest : public testing::Test {
protected:
    LevelLoaderTest() { Log::SetConsoleEnabled(false); }
    ~LevelLoaderTest() override { Log::SetConsoleEnabled(true); }

    // Built anew with the fixture for each test, but not for each case inside a test: loops over
    // cases clear it themselves.
    LogCapture log;
};

// Pedestals grouped into rows by z, front to back.
std::vector<std::vector<float>> PedestalRows(const LevelData& level) {
    // The map sorts by z, which gives the front to back order. Pedestals share a row only if their
    // z is exactly equal, so 20 and 20.01 would make two rows. Within a row the counts keep the
    // order of level.objects, not of x.
    std::map<float, std::vector<float>> rows;
    for (const TrackObjectData& object : level.objects) {
        if (object.Is<track::Pedestal>()) {
            rows[object.position.z].push_back(object.As<track::Pedestal>().count);
        }
    }
    std::vector<std::vector<float>> ordered;
    for (auto& [z, counts] : rows) {
        ordered.push_back(counts);
    }
    return ordered;
}

TEST_F(LevelLoaderTest, EveryShippedLevelLoadsAndIsPlayable) {
    const std::vector<LevelData> levels = LevelLoader::LoadFolder(shippedLevels);

    // Asserted, since the names and the rules for the first three levels below depend on the
    // position in this list.
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const LevelData& level = levels[index];
        SCOPED_TRACE(level.file);
        // Checks the order as well as the names. The number is the index plus one, padded to two
        // digits: index 8 gives level09.json and index 9 gives level10.json.
        EXPECT_EQ(level.file, "level" + std::string(index < 9 ? "0" : "") +
                                  std::to_string(index + 1) + ".json");
        EXPECT_FALSE(level.name.empty());
        EXPECT_GE(level.RunSeconds(), 40.f);
        EXPECT_LE(level.RunSeconds(), 90.f);
        // A row of pedestals spans the track, so the runner must shoot one down to get through.
        const std::vector<std::vector<float>> rows = PedestalRows(level);
        // Without a row the loop below would check nothing and the level would pass.
        ASSERT_FALSE(rows.empty());
        // The first three levels can be won without steering: the weakest pedestal stands in
        // the middle. From the fourth on the weakest stands at a side, so the runner must line
        // up with it. How hard each level is overall is the balance report's to say.
        for (const std::vector<float>& row : rows) {
            // The row is read by index as side, middle, side, so a level file must list its three
            // pedestals across the track in that order.
            ASSERT_EQ(row.size(), 3u);
            const float middle = row[1];
            // The weaker side is enough for both rules. In a row of 30, 50, 40 it is 30: the
            // middle's 50 is above it, which suits level 4 and later but fails in the first three.
            // A tie fails in either case, as both comparisons are strict.
            const float weakerSide = std::min(row[0], row[2]);
            if (index < 3) {
                EXPECT_LT(middle, weakerSide) << "the middle pedestal is the weakest";
            } else {
                EXPECT_GT(middle, weakerSide) << "the weakest pedestal stands at a side";
            }
        }
    }
}

TEST_F(LevelLoaderTest, TheShippedLevelsTogetherUseEveryKindOfObject) {
    // Gathered over all levels together, so no single level has to use every kind.
    std::set<std::string> types;
    bool movingGate = false;
    std::set<BlockType> blocks;
    for (const LevelData& level : LevelLoader::LoadFolder(shippedLevels)) {
        for (const TrackObjectData& object : level.objects) {
            types.insert(std::string(object.TypeName()));
            if (object.Is<track::PropGate>()) {
                const track::PropGate& gate = object.As<track::PropGate>();
                movingGate = movingGate || gate.IsMoving;
                // A gate without blocks still carries a blockType value; counting it would report
                // a block that never appears.
                if (gate.blockCount > 0) {
                    blocks.insert(gate.blockType);
                }
            }
        }
    }
    // Walls stay out of the shipped levels: a divider in the runner's lane would hold a
    // runner that is not steered against it for good.
    const std::set<std::string> all{"PropGate",    "MoneyGate",     "MoneyPack", "DamageGate",
                                    "CheckPoint",  "CircleTarget",  "Pedestal",  "Saw",
                                    "ConveyorRed", "ConveyorGreen", "Crusher",   "GunReward",
                                    "DoubleGun"};
    // Equal sets fail both ways: when a kind is no longer used, and when one outside the list,
    // such as Wall, turns up.
    EXPECT_EQ(types, all);
    EXPECT_TRUE(movingGate);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(blocks, (std::set<BlockType>{BlockType::WOOD, BlockType::CHAIN}));
}

TEST_F(LevelLoaderTest, TheAssetsFolderIsReadThroughResources) {
    // The root is the assets folder, one above the levels, because the names asked of Resources
    // begin with "levels/".
    Resources::SetAssetsRoot(shippedLevels.parent_path());
    const std::vector<LevelData> levels = LevelLoader::LoadAll();
    // Put back before the assertions, since a failed ASSERT leaves the test at once and would
    // leave the root set for the tests after it.
    Resources::SetAssetsRoot({});

    ASSERT_EQ(levels.size(), 12u);
    // Read this way, a level's file is its resource name with folder and no extension; LoadFolder
    // gives the bare file name with its extension.
    EXPECT_EQ(levels.front().file, "levels/level01");
    EXPECT_EQ(levels.back().file, "levels/level12");
}

// Each entry either writes a value other than the default or leaves the field out, so both the
// reading and the defaults are checked.
TEST_F(LevelLoaderTest, EntriesBecomeTheComponentsValuesWithTheirDefaults) {
    const std::optional<LevelData> level = LevelLoader::Parse("probe.json", LevelWith(R"(
        {"type": "PropGate", "position": [0.5, 0, 5], "propType": "FIRERATE", "propValue": -3,
         "blockType": "CHAIN", "blockCount": 4, "IsMoving": true},
        {"type": "DamageGate", "position": [0, 0, 6]},
        {"type": "Saw", "position": [0.2, 0.1, 7], "left": -1, "right": 0.5},
        {"type": "ConveyorRed", "position": [0, 0, 10], "length": 4},
        {"type": "ConveyorGreen", "position": [0, 0, 15]},
        {"type": "CircleTarget", "position": [0, 0, 8], "currentPropCount": 60, "classCount": 2},
        {"type": "Wall", "position": [-1, 0, 12], "size": [0.4, 1, 2]})"));
    ASSERT_TRUE(level.has_value());
    // The two entries of LevelWith and the seven above. They stay in the order written, not sorted
    // by z: the Pedestal at z 20 is still first, so the added ones start at index 2.
    ASSERT_EQ(level->objects.size(), 9u);
    EXPECT_EQ(level->name, "Probe");
    EXPECT_EQ(level->length, 30.f);

    const TrackObjectData& prop = level->objects[2];
    EXPECT_EQ(prop.position, glm::vec3(0.5f, 0.f, 5.f));
    const track::PropGate& gate = prop.As<track::PropGate>();
    EXPECT_EQ(gate.propType, PropType::FIRERATE);
    EXPECT_EQ(gate.propValue, -3.f);
    EXPECT_EQ(gate.blockType, BlockType::CHAIN);
    EXPECT_EQ(gate.blockCount, 4.f);
    EXPECT_TRUE(gate.IsMoving);

    const track::DamageGate& damage = level->objects[3].As<track::DamageGate>();
    // The DamageGate entry gives only its type and position, so these four values are the
    // defaults.
    EXPECT_EQ(damage.dameAdd, 2.f);
    EXPECT_EQ(damage.numberBulletAdd, 2);
    EXPECT_EQ(damage.blockCount, 0.f);
    EXPECT_FALSE(damage.IsMoving);

    // The path ends stand level with the saw.
    const track::Saw& saw = level->objects[4].As<track::Saw>();
    // The file gives left and right as bare x values; y 0.1 and z 7 are taken from the saw's
    // position.
    EXPECT_EQ(saw.left, glm::vec3(-1.f, 0.1f, 7.f));
    EXPECT_EQ(saw.right, glm::vec3(0.5f, 0.1f, 7.f));

    // Both conveyor types become the same struct and differ in isRed. The green one leaves out its
    // length and gets 6.
    EXPECT_TRUE(level->objects[5].As<track::Conveyor>().isRed);
    EXPECT_EQ(level->objects[5].As<track::Conveyor>().length, 4.f);
    EXPECT_FALSE(level->objects[6].As<track::Conveyor>().isRed);
    EXPECT_EQ(level->objects[6].As<track::Conveyor>().length, 6.f);
    EXPECT_EQ(level->objects[7].As<track::CircleTarget>().classCount, 2);
    EXPECT_EQ(level->objects[8].As<track::Wall>().size, glm::vec3(0.4f, 1.f, 2.f));

    // The type names in document order. TypeName must give back the written name even for the two
    // conveyors, which share a struct.
    const std::vector<std::string> written{"Pedestal",      "GunReward",    "PropGate",
                                           "DamageGate",    "Saw",          "ConveyorRed",
                                           "ConveyorGreen", "CircleTarget", "Wall"};
    for (std::size_t index = 0; index < written.size(); ++index) {
        EXPECT_EQ(level->objects[index].TypeName(), written[index]);
    }
}

TEST_F(LevelLoaderTest, RunTimeCountsTheConveyorsUpToTheFinish) {
    // 26 units to the reward; 4 of them at half speed and 6 at double speed; the strip past
    // the finish (z 27 to 29) does not count.
    const std::optional<LevelData> level = LevelLoader::Parse("probe.json", LevelWith(R"(
        {"type": "ConveyorRed", "position": [0, 0, 5], "length": 4},
        {"type": "ConveyorGreen", "position": [0, 0, 12], "length": 6})"));
    ASSERT_TRUE(level.has_value());
    // At normal speed one unit takes one second, so 26 units take 26. The 4 red units at half
    // speed take 8 seconds, 4 more than normal; the 6 green ones at double speed take 3, which is
    // 3 fewer. The total is 27.
    EXPECT_FLOAT_EQ(level->RunSeconds(), 26.f + 4.f - 3.f);
}

// One file that must be rejected. There is no flag for a partial load as in a catalogue, because
// no level in this table survives its fault.
struct BrokenLevel {
    const char* what;
    std::string text;
    // Every piece must appear in one error line.
    std::vector<std::string> message;
};

// Most cases add one entry to the good level, so "entry 2" is the one at fault. Cases about the
// file as a whole, such as a missing length or GunReward, write their own text or alter the good
// one. Some pieces check the help in a message: an unknown type or field must also list a known
// one, such as PropGate or count.
const std::vector<BrokenLevel> brokenLevels{
    {"unknown type",
     LevelWith(R"({"type": "Cannon", "position": [0, 0, 5]})"),
     {"entry 2 (Cannon)", "field 'type'", "unknown type \"Cannon\"", "PropGate"}},
    {"unknown field",
     LevelWith(R"({"type": "Pedestal", "position": [0, 0, 5], "hp": 3})"),
     {"entry 2 (Pedestal)", "field 'hp'", "unknown field", "count"}},
    {"wrong value type",
     LevelWith(R"({"type": "PropGate", "position": [0, 0, 5], "propType": "RANGE",
                   "propValue": "ten"})"),
     {"entry 2 (PropGate)", "field 'propValue'", "expected a number, found a string"}},
    {"flag written as a number",
     LevelWith(R"({"type": "MoneyPack", "position": [0, 0, 5], "IsMoving": 1})"),
     {"entry 2 (MoneyPack)", "field 'IsMoving'", "true or false"}},
    {"unknown enumerator",
     LevelWith(R"({"type": "PropGate", "position": [0, 0, 5], "propType": "POWER"})"),
     {"entry 2 (PropGate)", "field 'propType'", "\"POWER\" is not one of RANGE"}},
    {"negative block count",
     LevelWith(R"({"type": "MoneyGate", "position": [0, 0, 5], "blockCount": -2})"),
     {"entry 2 (MoneyGate)", "field 'blockCount'", "must be at least 0, is -2"}},
    {"zero pedestal count",
     LevelWith(R"({"type": "Pedestal", "position": [0, 0, 5], "count": 0})"),
     {"entry 2 (Pedestal)", "field 'count'", "must be above 0"}},
    {"too many bullets",
     LevelWith(R"({"type": "DamageGate", "position": [0, 0, 5], "numberBulletAdd": 5})"),
     {"entry 2 (DamageGate)", "field 'numberBulletAdd'", "must be from 1 to 4, is 5"}},
    {"fractional whole number",
     LevelWith(R"({"type": "CircleTarget", "position": [0, 0, 5], "classCount": 2.5})"),
     {"entry 2 (CircleTarget)", "field 'classCount'", "expected a whole number"}},
    {"missing position",
     LevelWith(R"({"type": "CheckPoint"})"),
     {"entry 2 (CheckPoint)", "field 'position'", "missing"}},
    {"short position",
     LevelWith(R"({"type": "CheckPoint", "position": [0, 5]})"),
     {"entry 2 (CheckPoint)", "field 'position'", "three numbers", "2 elements"}},
    {"missing type",
     LevelWith(R"({"position": [0, 0, 5]})"),
     {"entry 2", "field 'type'", "missing"}},
    {"entry not an object", LevelWith("42"), {"entry 2", "expected an object"}},
    {"gate sticking out of the track",
     LevelWith(R"({"type": "PropGate", "position": [1.2, 0, 5], "propType": "RANGE"})"),
     {"entry 2 (PropGate)", "field 'position'", "off the track", "x must be -1 to 1"}},
    {"moving target outside its swing",
     LevelWith(R"({"type": "CircleTarget", "position": [1.2, 0, 5], "IsMoving": true})"),
     {"entry 2 (CircleTarget)", "field 'position'", "within its swing"}},
    {"behind the start",
     LevelWith(R"({"type": "MoneyPack", "position": [0, 0, -3]})"),
     {"entry 2 (MoneyPack)", "field 'position'", "z -3"}},
    {"crusher on the track",
     LevelWith(R"({"type": "Crusher", "position": [0, 0, 10]})"),
     {"entry 2 (Crusher)", "field 'position'", "slide ray's lane"}},
    {"beyond the finish",
     LevelWith(R"({"type": "MoneyPack", "position": [0, 0, 28]})"),
     {"entry 2 (MoneyPack)", "field 'position'", "past the GunReward at z 26"}},
    {"second gun reward",
     LevelWith(R"({"type": "GunReward", "position": [0, 0, 10]})"),
     {"entry 2 (GunReward)", "field 'type'", "one GunReward", "entry 1"}},
    {"saw path reversed",
     LevelWith(R"({"type": "Saw", "position": [0, 0, 10], "left": 1, "right": -1})"),
     {"entry 2 (Saw)", "field 'right'", "right of left"}},
    {"overlapping conveyors",
     LevelWith(R"({"type": "ConveyorRed", "position": [0, 0, 8]},
                  {"type": "ConveyorGreen", "position": [0, 0, 12]})"),
     {"entry 3 (ConveyorGreen)", "field 'position'", "overlaps", "entry 2 (ConveyorRed)"}},
    {"no gun reward",
     R"({"name": "Probe", "length": 30, "objects": [{"type": "CheckPoint", "position": [0, 0, 5]}]})",
     {"no GunReward"}},
    {"missing length", R"({"name": "Probe", "objects": []})", {"field 'length'", "missing"}},
    {"unknown top-level field",
     LevelWith("").insert(1, R"("author": "me", )"),
     {"field 'author'", "unknown field"}},
    {"bad JSON", R"({"name": "Probe", "length": 30, "objects": [)", {"not valid JSON"}},
    // Hostile sizes: each passed once and made a level that never ends.
    {"wall of absurd size",
     LevelWith(R"({"type": "Wall", "position": [0, 0, 5], "size": [1e300, 1, 1]})"),
     {"entry 2 (Wall)", "field 'size'", "too large: 1e+300"}},
    {"wall longer than any track",
     LevelWith(R"({"type": "Wall", "position": [0, 0, 5], "size": [0.2, 1, 5000]})"),
     {"entry 2 (Wall)", "field 'size'", "at most 1000"}},
    {"track of absurd length",
     R"({"name": "Probe", "length": 3e38, "objects": [{"type": "GunReward", "position": [0, 0, 26]}]})",
     {"field 'length'", "too large: 3e+38"}},
    {"track longer than can be run",
     R"({"name": "Probe", "length": 5000, "objects": [{"type": "GunReward", "position": [0, 0, 26]}]})",
     {"field 'length'", "must be from 0 to 1000, is 5000"}},
    {"position beyond a float",
     LevelWith(R"({"type": "MoneyPack", "position": [0, 0, 1e300]})"),
     {"entry 2 (MoneyPack)", "field 'position'", "too large"}},
    {"whole number past the signed range",
     LevelWith(
         R"({"type": "CircleTarget", "position": [0, 0, 5], "classCount": 18446744073709551615})"),
     {"entry 2 (CircleTarget)", "field 'classCount'", "too large"}},
    {"number past a million",
     LevelWith(R"({"type": "MoneyGate", "position": [0, 0, 5], "moneyCount": 3e38})"),
     {"entry 2 (MoneyGate)", "field 'moneyCount'", "too large"}},
    // Document-order objects look every new member up among those before it: an object of
    // a hundred thousand members took minutes to read.
    {"object of too many members",
     LevelWith("{" +
               [] {
                   // The type is member 1, so k0 is member 2 and k999 is member 1001, the first
                   // past the limit. That is why the expected path ends in k999.
                   std::string members = R"("type": "Wall")";
                   // Far more members than the limit, so that reading on to the end instead of
                   // stopping at the limit would show in the time this takes.
                   for (int i = 0; i < 100000; ++i) {
                       members += ", \"k" + std::to_string(i) + "\": 0";
                   }
                   return members;
               }() +
               "}"),
     {"not valid JSON at /objects/2/k999: expected an object of at most 1000 members, found "
      "member 1001"}},
    {"more objects than a track holds",
     LevelWith([] {
         // The first entry stands outside the loop because it takes no comma before it. With the
         // 1000 from the loop and the two of LevelWith that makes 1003, the count in the message.
         std::string entries = R"({"type": "CheckPoint", "position": [0, 0, 5]})";
         for (int i = 0; i < 1000; ++i) {
             entries += R"(, {"type": "CheckPoint", "position": [0, 0, 5]})";
         }
         return entries;
     }()),
     {"field 'objects'", "at most 1000 objects, has 1003"}},
    {"nested too deeply",
     LevelWith(R"({"type": "Wall", "position": [0, 0, 5], "size": )" + std::string(100000, '[') +
               std::string(100000, ']') + "}"),
     {"not valid JSON at /objects/2/size/0/0", "expected at most 64 levels of nesting"}},
    {"number beyond a double",
     LevelWith(R"({"type": "MoneyPack", "position": [0, 0, 1e616]})"),
     {"not valid JSON at /objects/2/position/2: expected a number within the range of a double"}},
};

TEST_F(LevelLoaderTest, ABrokenLevelIsNamedAndSkippedAndTheOthersLoad) {
    for (const BrokenLevel& broken : brokenLevels) {
        SCOPED_TRACE(broken.what);
        log.Clear();
        // Made inside the loop, so each case has a folder of its own and no file of an earlier
        // case can be loaded.
        ScopedTempDir folder;
        // Good files stand on both sides of the broken one by name: the first shows that earlier
        // levels are kept, the last that loading goes on after the fault.
        ScopedTempDir::Write(folder.Path() / "a_good.json", LevelWith(""));
        ScopedTempDir::Write(folder.Path() / "b_broken.json", broken.text);
        ScopedTempDir::Write(folder.Path() / "c_good.json", LevelWith(""));

        const std::vector<LevelData> levels = LevelLoader::LoadFolder(folder.Path());

        ASSERT_EQ(levels.size(), 2u);
        EXPECT_EQ(levels[0].file, "a_good.json");
        EXPECT_EQ(levels[1].file, "c_good.json");
        // The file name joins the pieces, so the line that gives the reason must also name the
        // file.
        std::vector<std::string> pieces{"b_broken.json"};
        pieces.insert(pieces.end(), broken.message.begin(), broken.message.end());
        EXPECT_TRUE(HasErrorWith(log, pieces)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Skipping is a warning of its own, apart from the errors that say what is wrong.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "skipped b_broken.json"));
    }
}

TEST_F(LevelLoaderTest, EveryFaultOfAFileIsReportedOnItsOwnLine) {
    // The two faults are of different kinds: a count that is not above 0, and a field that a Saw
    // does not have. The first must not stop the reading before the second is found.
    const std::optional<LevelData> level = LevelLoader::Parse("two.json", LevelWith(R"(
        {"type": "Pedestal", "position": [0, 0, 5], "count": -1},
        {"type": "Saw", "position": [0, 0, 9], "speed": 3})"));

    EXPECT_FALSE(level.has_value());
    // Exactly two, so neither fault is reported twice and no summary is added for so few.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(HasErrorWith(log, {"two.json: entry 2 (Pedestal), field 'count'"}));
    EXPECT_TRUE(HasErrorWith(log, {"two.json: entry 3 (Saw), field 'speed'"}));
}

// A file of hundreds of faults is not hundreds of lines.
TEST_F(LevelLoaderTest, PastTwentyFaultsTheRestAreCounted) {
    // One entry here and 499 from the loop make 500, each with a single fault.
    std::string entries = R"({"type": "Pedestal", "position": [0, 0, 5], "count": -1})";
    for (int i = 1; i < 500; ++i) {
        entries += R"(, {"type": "Pedestal", "position": [0, 0, 5], "count": -1})";
    }
    EXPECT_FALSE(LevelLoader::Parse("many.json", LevelWith(entries)));
    // Twenty faults are written out and one more line counts the rest: 500 less 20 is 480.
    EXPECT_EQ(log.Count(LogLevel::Error), 21);
    // The faulty entries start at 2, so the twentieth is entry 21, the last to get its own line.
    EXPECT_TRUE(HasErrorWith(log, {"many.json: entry 21 (Pedestal), field 'count'"}));
    EXPECT_TRUE(HasErrorWith(log, {"Levels: 480 more problems in the same file"}));
}

// Two ways to end with no level: a folder whose only file is not JSON, and a folder that does not
// exist. Both must return an empty list and log an error.
TEST_F(LevelLoaderTest, WithoutAnyValidLevelTheListIsEmptyAndSaysSo) {
    ScopedTempDir folder;
    ScopedTempDir::Write(folder.Path() / "only.json", "not json");

    EXPECT_TRUE(LevelLoader::LoadFolder(folder.Path()).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no valid level"));

    // The first call has logged the same words, so without this the last check would pass even if
    // the second call logged nothing.
    log.Clear();
    EXPECT_TRUE(LevelLoader::LoadFolder(folder.Path() / "missing").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no valid level"));
}

}  // namespace
