/*
 * Tests the tables that load JSON text files from a folder under the assets root and hand them out
 * as records, lists, ints or text. Each test first writes its files to a temporary folder and then
 * builds the table, because the files are read at that point and not again. Lookups go by file
 * name without the extension. Bad input should cost only the piece that is bad and leave an error
 * in the captured log.
 */
#include "game/data/BaseMutilVO.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "engine/io/Resources.h"
#include "game/data/DataController.h"
#include "game/data/ItemVO.h"
#include "game/data/ShopVO.h"
#include "tests/engine/io/ScopedTempDir.h"

using namespace engine;

namespace {

struct Row {
    int id = 0;
    std::string name;
};
// A member absent from the JSON keeps its default, so {"id": 1} gives an empty name. A member that
// is present with the wrong type still throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Row, id, name)

void FromJsonText(const std::string& text, Row& out) {
    // Throws when the text is not JSON or does not fit a Row, so a caller that wants to go on has
    // to catch it.
    nlohmann::json::parse(text).get_to(out);
}

std::vector<int> Ids(const std::vector<Row>& rows) {
    std::vector<int> ids;
    for (const Row& row : rows) {
        ids.push_back(row.id);
    }
    return ids;
}

// Tables over a fresh assets folder; every test writes the files it reads.
class BaseMutilVOTest : public ::testing::Test {
protected:
    BaseMutilVOTest() {
        Log::SetConsoleEnabled(false);
        Resources::SetAssetsRoot(dir.Path());
    }
    ~BaseMutilVOTest() override {
        // Members are destroyed after this body, so the root is reset while the temporary folder
        // still exists and never points at a removed one.
        Resources::SetAssetsRoot({});
        Log::SetConsoleEnabled(true);
    }
    void Write(const std::string& file, const std::string& text) {
        ScopedTempDir::Write(dir.Path() / "Data" / file, text);
    }

    ScopedTempDir dir;
    LogCapture log;
};

TEST_F(BaseMutilVOTest, AMemberNamedDataIsTheRootOtherwiseTheWholeDocumentIs) {
    // With "data" as the root, its sibling "version" plays no part in the result. The second file
    // is a bare array and is taken whole.
    Write("Items/wrapped.json", R"({"data": [{"id": 1}, {"id": 2}], "version": 9})");
    Write("Items/plain.json", R"([{"id": 3, "name": "plain"}])");
    const ItemVO items;

    EXPECT_EQ(Ids(items.GetDatasByName<Row>("wrapped").value()), (std::vector<int>{1, 2}));
    const std::vector<Row> plain = items.GetDatasByName<Row>("plain").value();
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].name, "plain");
}

TEST_F(BaseMutilVOTest, LevelsCountFromOneAndALevelPastTheEndReadsTheLast) {
    Write("Items/levels.json", R"([{"id": 10}, {"id": 20}, {"id": 30}])");
    const ItemVO items;
    // Level 1 reads element 0 and level 3 the last element, where level 7 also ends up. Level 0 is
    // not pulled up to 1: it gives a default Row and an error.
    const std::vector<std::pair<int, int>> cases = {{1, 10}, {2, 20}, {3, 30}, {7, 30}};
    for (const auto& [level, id] : cases) {
        EXPECT_EQ(items.GetData<Row>("levels", level).id, id) << level;
    }
    EXPECT_EQ(items.GetData<Row>("levels", 0).id, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level 0"));
}

TEST_F(BaseMutilVOTest, AFileThatWasNotLoadedIsNoneForDatasByNameAndLoggedElsewhere) {
    Write("Items/known.json", R"({"id": 4})");
    const ItemVO items;

    EXPECT_FALSE(items.GetDatasByName<Row>("unknown").has_value());
    // GetDatasByName returns an optional, so absence is an ordinary answer and nothing is logged.
    // The count is taken before GetDataByName, which can only return a default record and
    // therefore logs.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(items.GetDataByName<Row>("unknown").id, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'unknown'"));
    EXPECT_EQ(items.GetDataByName<Row>("known").id, 4);
}

TEST_F(BaseMutilVOTest, ABrokenFileIsLoggedAndLeftOutWhileTheOthersLoad) {
    // The good names sort before and after the broken one, so a loader that stopped at the error
    // would lose one of them in either name order. One has the extension .txt, which loads as
    // well.
    Write("Items/a_good.json", R"([{"id": 1}])");
    Write("Items/broken.json", R"({"data": [ {"id": 1}, )");
    Write("Items/z_good.txt", R"([{"id": 2}])");
    const ItemVO items;

    EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken' is not valid JSON"));
    EXPECT_FALSE(items.GetDatasByName<Row>("broken").has_value());
    EXPECT_EQ(Ids(items.GetDatasByName<Row>("a_good").value()), (std::vector<int>{1}));
    EXPECT_EQ(Ids(items.GetDatasByName<Row>("z_good").value()), (std::vector<int>{2}));
}

TEST_F(BaseMutilVOTest, TwoFilesOfOneNameKeepTheFirstAndAreLogged) {
    // Without their extensions both files ask for the key "twin", and the table has room for one
    // entry under it.
    Write("Items/twin.json", R"({"id": 1})");
    Write("Items/twin.txt", R"({"id": 2})");
    const ItemVO items;
    EXPECT_EQ(items.dic_Data.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'twin'"));
}

TEST_F(BaseMutilVOTest, RecordsAndValuesThatDoNotFitAreLoggedAndLoseNothingElse) {
    Write("Items/rows.json", R"([{"id": 1}, {"id": "two"}, {"id": 3}])");
    Write("Items/ints.json", R"([1, "2", 3.5, -4])");
    const ItemVO items;

    // The record with "two" becomes a default Row but keeps its place, so the rows after it keep
    // their level numbers. An int list instead drops what does not fit: the text "2" and 3.5 go,
    // leaving 1 and -4.
    EXPECT_EQ(Ids(items.GetDatasByName<Row>("rows").value()), (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Row"));
    EXPECT_EQ(items.GetDataIntArray("ints"), (std::vector<int>{1, -4}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'3.5'"));
}

TEST_F(BaseMutilVOTest, MembersReadAsTextRecordsListsAndKeys) {
    Write("Items/shop.json", R"({"title": "Guns", "count": 3, "none": null,
        "\"odd\"": 1, "row": {"id": 5},
        "pages": {"rows": [{"id": 6}, {"id": 7}]}})");
    const ItemVO items;

    // Text members come back as JSON text, so a string keeps its quotes while a number has none.
    EXPECT_EQ(items.GetDataByName("shop", "title"), "\"Guns\"");
    EXPECT_EQ(items.GetDataByName("shop", "count"), "3");
    EXPECT_EQ(items.GetDataByName<Row>("shop", "row").id, 5);
    EXPECT_EQ(Ids(items.GetDatasByName<Row>("shop", "pages", "rows")), (std::vector<int>{6, 7}));
    // Keys come in file order, not sorted, and a null member is still listed. The quotes that are
    // part of the name "odd" in the file are removed.
    EXPECT_EQ(items.GetKeys("shop"),
              (std::vector<std::string>{"title", "count", "none", "odd", "row", "pages"}));
    EXPECT_EQ(items.GetKeys("shop", "pages"), (std::vector<std::string>{"rows"}));

    const BaseVO& shop = *items.dic_Data.at("shop");
    // The type_identity argument only carries the record type. A null member and an absent one
    // both read as no record.
    EXPECT_FALSE(shop.GetData("none", std::type_identity<Row>{}).has_value());
    EXPECT_FALSE(shop.GetData("absent", std::type_identity<Row>{}).has_value());
    EXPECT_EQ(shop.GetData("row", std::type_identity<Row>{})->id, 5);
}

TEST_F(BaseMutilVOTest, DataControllerReadsEachTableOnFirstUseOnly) {
    World world;
    DataController& data = DataController::Instance();
    Write("Shop/first.json", R"({"id": 1})");
    ShopVO& shop = data.ShopVO();
    // Written after the first ShopVO() call has built the table, so finding it below would mean
    // the folder had been read a second time.
    Write("Shop/second.json", R"({"id": 2})");

    EXPECT_EQ(&data.ShopVO(), &shop);
    EXPECT_EQ(shop.GetDataByName<Row>("first").id, 1);
    EXPECT_FALSE(shop.GetDatasByName<Row>("second").has_value());
}

}  // namespace
