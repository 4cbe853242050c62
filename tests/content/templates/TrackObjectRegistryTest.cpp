/*
 * Holds the tables about track objects to each other: the type rows, the builders, the palette,
 * the registered templates, the level loader's error message and the headings in docs/levels.md.
 * Most checks walk TrackObjectTypes::All() and look the same type up elsewhere by its name, so a
 * new row is covered as soon as it is added. One test feeds the fault finder small tables that
 * disagree on purpose, to prove that it reports them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <glm/vec4.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "TemplateWorld.h"
#include "content/data/LevelLoader.h"
#include "content/data/TrackObjectTypes.h"
#include "content/templates/TrackObjectBuilders.h"
#include "content/templates/TrackPalette.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/TextFile.h"
#include "engine/render/Material.h"

namespace content {
namespace {

using namespace engine;

using TrackObjectRegistryTest = TemplateWorld;

// Every record of the variant belongs to a row, and the row it belongs to reads it back.
template <std::size_t... Index>
void ExpectEveryRecordHasARow(std::index_sequence<Index...>) {
    (
        [] {
            // Builds the alternative by its position in the variant, with default values. The fold
            // around this lambda repeats it for each index, so a record added to the variant is
            // tested without a change here, as long as it can be default-constructed.
            const track::Values values{std::in_place_index<Index>};
            const TrackObjectType& type = TrackObjectTypes::Of(values);
            EXPECT_TRUE(type.holds(values)) << "record " << Index << " has no row";
        }(),
        ...);
}

TEST_F(TrackObjectRegistryTest, EveryTypeHasItsReaderTemplateComponentColourAndFootprint) {
    // Without arguments Faults looks at the game's own tables; the check further down passes it
    // made-up ones.
    EXPECT_EQ(TrackObjectBuilders::Faults(), std::vector<std::string>{});
    ExpectEveryRecordHasARow(std::make_index_sequence<std::variant_size_v<track::Values>>{});
    std::set<std::string_view> names;
    for (const TrackObjectType& type : TrackObjectTypes::All()) {
        SCOPED_TRACE(std::string(type.name));
        EXPECT_TRUE(names.insert(type.name).second) << "named twice";
        // Compares addresses, not contents: the lookup has to return this very row, which also
        // shows that no other row answers to the name.
        EXPECT_EQ(TrackObjectTypes::Find(type.name), &type);

        // What the reader makes of an entry with no fields is this type's, not another's.
        const track::Values values = TrackObjectBuilders::DefaultValues(type);
        EXPECT_EQ(&TrackObjectTypes::Of(values), &type);

        const track::Footprint footprint = type.FootprintOf(values);
        EXPECT_GT(footprint.halfDepth, 0.f);
        // A width of zero is accepted only for a footprint marked sideLane; the depth has to be
        // positive in either case.
        EXPECT_TRUE(footprint.halfWidth > 0.f || footprint.sideLane);
        EXPECT_FALSE(type.footprintText.empty());

        const TrackPalette::Paint& paint = TrackPalette::Get().OfType(type.name);
        // Has to stop the test here, because the next lines read through the pointer.
        ASSERT_NE(paint, nullptr);
        EXPECT_EQ(paint->Name(), "Track/" + std::string(type.colour.paint));
        EXPECT_EQ(paint->colour,
                  glm::vec4(type.colour.r, type.colour.g, type.colour.b, type.colour.a));

        // Its template (registered by name, built with those defaults) carries its component.
        const TrackObjectBuilder& builder = *TrackObjectBuilders::Find(type.name);
        EXPECT_NE(TrackTemplates::Get(builder.prefab), nullptr);
        EXPECT_TRUE(builder.carries(Make(builder.prefab))) << builder.component;
    }
    // The log is already capturing when the fixture registers the templates, so a warning from
    // registration fails this too, not just one from the copies made above.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST(TrackObjectRegistryCheck, NamesATypeWithNoBuilderAndABuilderWithNoType) {
    const std::span<const TrackObjectType> all = TrackObjectTypes::All();
    // The first type gets no builder, the second gets its real one, and two builders share a name
    // that no type has. The expected list therefore has one type fault, then the same builder
    // fault twice: repeats are not merged, and types come before builders.
    const std::vector<TrackObjectType> types{all[0], all[1]};
    const std::vector<TrackObjectBuilder> builders{
        *TrackObjectBuilders::Find(all[1].name),
        {"NoSuchThing", "NoSuchThing", "NoSuchThing", nullptr, nullptr},
        {"NoSuchThing", "NoSuchThing", "NoSuchThing", nullptr, nullptr}};
    const std::string unbuilt(all[0].name);
    EXPECT_EQ(
        TrackObjectBuilders::Faults(types, builders),
        (std::vector<std::string>{
            "track object type \"" + unbuilt + "\" has 0 builders, needs one",
            "builder \"NoSuchThing\" names no track object type (content/data/TrackObjectTypes.h)",
            "builder \"NoSuchThing\" names no track object type (content/data/TrackObjectTypes.h)",
        }));
}

TEST_F(TrackObjectRegistryTest, AnUnknownTypeIsRefusedWithEveryKnownName) {
    // The unknown type is entry 0, as entries count from zero, and a known type follows it. One
    // bad entry is enough for Parse to return nothing for the whole level.
    const char* level = R"({"name": "n", "length": 20, "objects": [
        {"type": "NoSuchThing", "position": [0, 0, 5]},
        {"type": "GunReward", "position": [0, 0, 10]}]})";
    EXPECT_EQ(LevelLoader::Parse("nosuch.json", level), std::nullopt);
    std::string known;
    for (const TrackObjectType& type : TrackObjectTypes::All()) {
        // Joins the names in registry order with ", ", which has to match the loader's message
        // character for character. The separator is left out before the first name.
        known += (known.empty() ? "" : ", ") + std::string(type.name);
    }
    const std::vector<std::string> lines = Complaints();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("nosuch.json: entry 0 (NoSuchThing), field 'type': unknown type "
                                 "\"NoSuchThing\" (known: " +
                                 known + ")"),
              std::string::npos)
        << lines.front();
}

// The heading of each type in docs/levels.md ("### Saw (`Saw`), blade footprint 0.6 x 0.2")
// names it, its component and its footprint as the registry has them, so the page cannot
// drift from the game.
TEST(TrackObjectRegistryDocs, EveryTypeIsDocumentedWithItsComponentAndFootprint) {
    std::string error;
    const std::optional<std::string> page =
        TextFile::Read(std::filesystem::path(CHAMBER_SOURCE_DIR) / "docs" / "levels.md", error);
    ASSERT_TRUE(page) << error;
    std::vector<std::string> headings;
    // The search includes the line break before the hashes, so deeper headings such as "#### "
    // don't match. It resumes one character on, which leaves the break that ends this heading free
    // to start the next.
    for (std::size_t at = page->find("\n### "); at != std::string::npos;
         at = page->find("\n### ", at + 1)) {
        // Skips the five characters of the search text and takes the rest of the line. On a last
        // line without a break, find returns npos, the length becomes huge and substr cuts it at
        // the end of the page.
        headings.push_back(page->substr(at + 5, page->find('\n', at + 1) - at - 5));
    }
    const auto headingOf = [&headings](std::string_view name) -> std::optional<std::string> {
        for (const std::string& heading : headings) {
            // One heading may name several types before the bracket, separated by ", ". Without a
            // bracket the whole heading counts as names.
            std::string names = heading.substr(0, heading.find(" ("));
            for (std::size_t at = 0; at <= names.size();) {
                // For "Saw, Crusher" the first end is 3, giving "Saw"; the next start is 5 and its
                // end is 12, the length of the text, giving "Crusher". The start then moves to 14
                // and the loop ends. Whole names are compared, so a name that merely begins with
                // another can't match it.
                const std::size_t end = std::min(names.find(", ", at), names.size());
                if (names.substr(at, end - at) == name) {
                    return heading;
                }
                at = end + 2;
            }
        }
        return std::nullopt;
    };
    for (const TrackObjectType& type : TrackObjectTypes::All()) {
        SCOPED_TRACE(std::string(type.name));
        const std::optional<std::string> heading = headingOf(type.name);
        ASSERT_TRUE(heading) << "no heading \"### " << type.name << "\" in docs/levels.md";
        const TrackObjectBuilder& builder = *TrackObjectBuilders::Find(type.name);
        EXPECT_NE(heading->find("`" + std::string(builder.component) + "`"), std::string::npos)
            << *heading;
        EXPECT_NE(heading->find(type.footprintText), std::string::npos) << *heading;
        // A fixed footprint written as "width x depth" is the one the loader checks.
        float width = 0.f;
        float depth = 0.f;
        // Applies where the text begins with two numbers around an "x"; other wordings are
        // skipped. The registry stores halves, so "0.6 x 0.2" stands for a halfWidth of 0.3 and a
        // halfDepth of 0.1.
        if (!type.sizedFootprint &&
            std::sscanf(std::string(type.footprintText).c_str(), "%f x %f", &width, &depth) == 2) {
            EXPECT_FLOAT_EQ(width, type.footprint.halfWidth * 2.f);
            EXPECT_FLOAT_EQ(depth, type.footprint.halfDepth * 2.f);
        }
    }
}

}  // namespace
}  // namespace content
