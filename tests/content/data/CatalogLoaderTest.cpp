/*
 * Tests the item catalogue from two sides. The shipped one, read through CatalogLoader::Load, must
 * load without an error or warning and grow stronger with each gun and tier; small JSON texts
 * built here go through CatalogReader::Parse to show what passes and how a fault is reported.
 * CatalogLoader::Fill then puts a parsed catalogue into the lists of the GameManager singleton,
 * looking art up by name in Resources. Assets root, registered art and manager are shared by the
 * whole process, so what a test changes there outlives it unless it is put back.
 */
#include "content/data/CatalogLoader.h"
#include "content/data/CatalogReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/level/GameManager.h"

using namespace engine;
using content::Catalog;
using content::CatalogLoader;
using content::CatalogReader;

namespace {

// The std::string comes first because + cannot join two string literals.
const std::string shippedAssets = std::string(CHAMBER_SOURCE_DIR) + "/assets";

// GoogleTest builds a fresh fixture for each test, so the root and the console setting are made
// before every one and undone after it, even when an assertion fails.
class CatalogLoaderTest : public testing::Test {
protected:
    CatalogLoaderTest() {
        Log::SetConsoleEnabled(false);
        Resources::SetAssetsRoot(shippedAssets);
    }
    ~CatalogLoaderTest() override {
        Resources::SetAssetsRoot({});
        Log::SetConsoleEnabled(true);
    }

    // As a member it is constructed before the constructor's body and destroyed after the
    // destructor's, so it outlives both changes to the console setting.
    LogCapture log;
};

// A small catalogue that passes every check; cases break one thing in it.
const std::string goodGun = R"(
    {"id": 0, "image": "Textures/gun_0", "dame": 1, "capacity": 5, "fireRate": 2,
     "bulletDistance": 4, "bulletSpeed": 10})";
// Shared by accessories and skins. Its green, 80 in hex, is the 128 the filling test expects. The
// strings below are built from it at start-up, so it must stay defined above them.
const std::string look = R"("material": {"name": "Materials/x", "colour": "#FF8000"})";
// One skin for each of the two guns, with id and gunId equal, as the reader demands.
const std::string bothSkins = R"({"id": 0, "gunId": 0, "image": "Textures/skin_0", )" + look +
                              R"(}, {"id": 1, "gunId": 1, "image": "Textures/skin_1", )" + look +
                              "}";

// Both arguments are the text inside a list's brackets. Gun 1 is fixed, so firstGun must be
// exactly one record for gun 1 to keep index 1.
std::string SmallCatalog(const std::string& firstGun = goodGun,
                         const std::string& skins = bothSkins) {
    const std::string accessory = R"({"id": 0, "image": "Textures/a", )" + look +
                                  R"(, "dame": 1, "fireRate": 1, "bulletDistance": 1})";
    // The three accessory lists hold the same record with id 0, as ids count within their own
    // list. The second bullet colour has eight digits: its last two, CC, are the alpha 204.
    return R"({"guns": [)" + firstGun + R"(,
        {"id": 1, "image": "Textures/gun_1", "dame": 2, "capacity": 5, "fireRate": 3,
         "bulletDistance": 5, "bulletSpeed": 11}],
        "gloves": [)" +
           accessory + R"(], "tattoos": [)" + accessory + R"(], "clocks": [)" + accessory + R"(],
        "skins": [)" +
           skins + R"(],
        "bulletColours": ["#112233", "#445566CC"]})";
}

TEST_F(CatalogLoaderTest, TheShippedCatalogueHasSixGunsEachWithItsSkin) {
    const std::optional<Catalog> catalog = CatalogLoader::Load();

    ASSERT_TRUE(catalog.has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // The sizes are asserted, not just expected, since the loop indexes both lists up to 5.
    ASSERT_EQ(catalog->guns.size(), 6u);
    ASSERT_EQ(catalog->skins.size(), 6u);
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(catalog->guns[id].record.id, id);
        EXPECT_EQ(catalog->guns[id].image, "Textures/gun_" + std::to_string(id));
        EXPECT_EQ(catalog->skins[id].record.id, id);
        EXPECT_EQ(catalog->skins[id].record.gunId, id);
    }
    EXPECT_GE(catalog->gloves.size(), 3u);
    EXPECT_GE(catalog->tattoos.size(), 3u);
    EXPECT_GE(catalog->clocks.size(), 3u);
    EXPECT_GE(catalog->bulletColours.size(), 5u);
}

// Progress must always feel like progress: a later gun or accessory tier is never weaker in any
// value and better in at least one.
TEST_F(CatalogLoaderTest, EveryLaterGunAndTierIsStrongerThanTheOneBefore) {
    const std::optional<Catalog> catalog = CatalogLoader::Load();
    ASSERT_TRUE(catalog.has_value());
    for (std::size_t id = 1; id < catalog->guns.size(); ++id) {
        SCOPED_TRACE("gun " + std::to_string(id));
        const GunData& before = catalog->guns[id - 1].record;
        const GunData& gun = catalog->guns[id].record;
        // Guns are held to more than tiers are: each of these four values must rise, not just one.
        // Capacity is not compared.
        EXPECT_GT(gun.dame, before.dame);
        EXPECT_GT(gun.fireRate, before.fireRate);
        EXPECT_GT(gun.bulletDistance, before.bulletDistance);
        EXPECT_GT(gun.bulletSpeed, before.bulletSpeed);
    }
    for (const auto* list : {&catalog->gloves, &catalog->tattoos, &catalog->clocks}) {
        for (std::size_t tier = 1; tier < list->size(); ++tier) {
            SCOPED_TRACE("tier " + std::to_string(tier));
            const AccessoryData& before = (*list)[tier - 1].record;
            const AccessoryData& item = (*list)[tier].record;
            EXPECT_GE(item.dame, before.dame);
            EXPECT_GE(item.fireRate, before.fireRate);
            EXPECT_GE(item.bulletDistance, before.bulletDistance);
            // With none of the three smaller, a larger sum means at least one grew: from 1, 1, 1
            // to 1, 2, 1 it goes from 3 to 4, while an equal tier stays at 3 and fails.
            EXPECT_GT(item.dame + item.fireRate + item.bulletDistance,
                      before.dame + before.fireRate + before.bulletDistance);
        }
    }
}

TEST_F(CatalogLoaderTest, FillingResolvesArtByNameAtThatMoment) {
    World world;
    const std::optional<Catalog> catalog = CatalogReader::Parse("small.json", SmallCatalog());
    ASSERT_TRUE(catalog.has_value());
    const auto gunIcon = std::make_shared<Sprite>("gun_1", glm::vec2(64.f));
    const auto skinLook = std::make_shared<Material>("Materials/x", glm::vec4(0.f, 1.f, 0.f, 1.f));
    // Only gun 1's sprite is registered, so gun 0 shows what a missing image gives: a null
    // pointer, with the rest of the record still filled.
    Resources::Register<Sprite>("Textures/gun_1", gunIcon);

    GameManager& manager = GameManager::Instance();
    // Stale entries, to show that Fill replaces a list: 9 must become 2, not 11.
    manager.listGunData.resize(9);
    CatalogLoader::Fill(manager, *catalog);

    ASSERT_EQ(manager.listGunData.size(), 2u);
    EXPECT_EQ(manager.listGunData[0].image, nullptr);
    EXPECT_EQ(manager.listGunData[1].image, gunIcon);
    EXPECT_EQ(manager.listGunData[1].dame, 2.f);
    EXPECT_EQ(manager.listGunData[1].bulletSpeed, 11.f);
    ASSERT_EQ(manager.listGloveData.size(), 1u);
    ASSERT_EQ(manager.listTattooData.size(), 1u);
    ASSERT_EQ(manager.listClockData.size(), 1u);
    EXPECT_EQ(manager.listClockData[0].fireRate, 1.f);
    ASSERT_EQ(manager.listSkinData.size(), 2u);
    EXPECT_EQ(manager.listSkinData[1].gunId, 1);
    // No material of that name yet: a flat one of the catalogue's colour.
    const std::shared_ptr<Material> made = manager.listGloveData[0].material;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Materials/x");
    EXPECT_FLOAT_EQ(made->colour.g, 128.f / 255.f);

    // The same catalogue is filled again with the material now registered. The skin must take that
    // very object instead of a made one, and the list must stay at 2, not grow to 4.
    Resources::Register<Material>("Materials/x", skinLook);
    CatalogLoader::Fill(manager, *catalog);
    // Registering null keeps later tests from finding this art. The manager holds its own shared
    // pointers, so the checks below still see the material.
    Resources::Register<Sprite>("Textures/gun_1", nullptr);
    Resources::Register<Material>("Materials/x", nullptr);

    EXPECT_EQ(manager.listSkinData.size(), 2u);
    EXPECT_EQ(manager.listSkinData[1].material, skinLook);
    EXPECT_EQ(catalog->bulletColours.size(), 2u);
    EXPECT_FLOAT_EQ(catalog->bulletColours[1].a, 204.f / 255.f);
}

struct BrokenCatalog {
    const char* what;
    std::string text;
    // Pieces that must all appear in one error line.
    std::vector<std::string> message;
    // Faults in a record keep the rest of the catalogue.
    bool stillLoads;
};

const std::vector<BrokenCatalog> brokenCatalogs{
    {"ids out of order",
     SmallCatalog(R"(
        {"id": 3, "image": "Textures/gun_0", "dame": 1, "capacity": 5, "fireRate": 2,
         "bulletDistance": 4, "bulletSpeed": 10})"),
     {"guns[0]", "field 'id'", "must be 0"},
     true},
    {"missing damage",
     SmallCatalog(R"(
        {"id": 0, "image": "Textures/gun_0", "capacity": 5, "fireRate": 2,
         "bulletDistance": 4, "bulletSpeed": 10})"),
     {"guns[0]", "field 'dame'", "missing"},
     true},
    {"unknown field",
     SmallCatalog(R"(
        {"id": 0, "image": "Textures/gun_0", "dame": 1, "capacity": 5, "fireRate": 2,
         "bulletDistance": 4, "bulletSpeed": 10, "name": "Rookie"})"),
     {"guns[0]", "field 'name'", "unknown field"},
     true},
    {"bad colour",
     [] {
         // Only the first match is replaced. Guns have no colour and gloves come next, so the
         // fault lands in gloves[0] and the other lists stay valid.
         std::string text = SmallCatalog();
         text.replace(text.find("#FF8000"), 7, "orange");
         return text;
     }(),
     {"gloves[0]", "field 'material.colour'", "\"orange\""},
     true},
    {"a gun without its skin",
     SmallCatalog(goodGun, R"({"id": 0, "gunId": 0, "image": "Textures/skin_0", )" + look + "}"),
     {"skins", "gun 1 has no skin"},
     true},
    {"a skin under another gun's id",
     SmallCatalog(goodGun, R"({"id": 0, "gunId": 1, "image": "Textures/skin_0", )" + look + "}"),
     {"skins[0]", "field 'gunId'", "must equal the skin's id 0"},
     true},
    {"no guns",
     R"({"guns": [], "gloves": [], "tattoos": [], "clocks": [], "skins": [],
                    "bulletColours": ["#FFFFFF"]})",
     {"no guns"},
     false},
    {"not JSON", "{\"guns\": [", {"not valid JSON"}, false},
};

TEST_F(CatalogLoaderTest, FaultsAreNamedByListIndexAndField) {
    for (const BrokenCatalog& broken : brokenCatalogs) {
        SCOPED_TRACE(broken.what);
        // Without this, a line from an earlier case could satisfy a later one.
        log.Clear();

        const std::optional<Catalog> catalog = CatalogReader::Parse("broken.json", broken.text);

        EXPECT_EQ(catalog.has_value(), broken.stillLoads);
        bool named = false;
        // A line counts only if it is an error, names the file and holds every piece; pieces
        // spread over two lines do not add up.
        for (const LogLine& line : log.Lines()) {
            bool all =
                line.level == LogLevel::Error && line.text.find("broken.json") != std::string::npos;
            for (const std::string& piece : broken.message) {
                all = all && line.text.find(piece) != std::string::npos;
            }
            named = named || all;
        }
        EXPECT_TRUE(named) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // A faulty gun keeps its place, so index and id still agree: the case that writes id 3
        // also ends with id 0 at index 0.
        if (catalog) {
            EXPECT_EQ(catalog->guns.size(), 2u);
            EXPECT_EQ(catalog->guns[0].record.id, 0);
        }
    }
}

}  // namespace
