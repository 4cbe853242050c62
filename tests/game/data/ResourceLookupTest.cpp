#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "game/data/PrefabsManager.h"
#include "game/data/TexturesManager.h"

using namespace engine;

namespace {

struct Picture {
    std::string name;
};

class ResourceLookupTest : public ::testing::Test {
protected:
    ResourceLookupTest() { Resources::Clear(); }
    ~ResourceLookupTest() override { Resources::Clear(); }

    std::shared_ptr<Picture> RegisterPicture(const std::string& path) {
        auto picture = std::make_shared<Picture>(Picture{path});
        Resources::Register(path, picture);
        return picture;
    }

    World world;
    TexturesManager& textures = TexturesManager::Instance();
};

TEST_F(ResourceLookupTest, GetAssetNameIsThePartAfterTheLastSlash) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"UI/Popups/Shop", "Shop"}, {"Shop", "Shop"}, {"UI/Popups/", ""}, {"", ""}};
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(PrefabsManager::GetAssetName(path), name) << path;
    }
}

TEST_F(ResourceLookupTest, GetAssetLoadsFromThePrefabsFolder) {
    PrefabsManager& prefabs = PrefabsManager::Instance();
    const auto shop = std::make_shared<Template>("Shop", [](Transform* parent) -> GameObject& {
        return GameObject::Create("Shop", parent);
    });
    Resources::Register("Prefabs/UI/Shop", shop);

    EXPECT_EQ(prefabs.GetAsset<Template>("UI/Shop"), shop);
    EXPECT_EQ(prefabs.GetAsset<Template>("UI/Missing"), nullptr);
}

TEST_F(ResourceLookupTest, ANameInAPngFolderIsCachedAndLoadedByItsLastPart) {
    const auto coin = RegisterPicture("Textures/coin");
    struct Case {
        const char* asked;
        bool found;
        const char* cachedAs;
    };
    const std::vector<Case> cases = {
        {"PNG/Shop/coin", true, "coin"},
        {"Art/png/coin", true, "coin"},
        {"coin", true, "coin"},
        {"Png/Shop/coin", false, "Png/Shop/coin"},  // only the two exact spellings
    };
    for (const Case& c : cases) {
        textures.dicSprites.clear();
        EXPECT_EQ(textures.GetSprites<Picture>(c.asked) == coin, c.found) << c.asked;
        EXPECT_EQ(textures.dicSprites.count(c.cachedAs), 1u) << c.asked;
    }
}

TEST_F(ResourceLookupTest, AMissingSpriteIsLoadedOnceAndStaysMissing) {
    EXPECT_EQ(textures.GetSprites<Picture>("ghost"), nullptr);
    RegisterPicture("Textures/ghost");
    EXPECT_EQ(textures.GetSprites<Picture>("ghost"), nullptr);
    // The other cache has not asked yet, and it too loads from "Textures/".
    EXPECT_NE(textures.GetComicSprites<Picture>("ghost"), nullptr);
}

TEST_F(ResourceLookupTest, ACachedSpriteOutlivesItsRegistration) {
    const auto star = RegisterPicture("Textures/star");
    EXPECT_EQ(textures.GetSprites<Picture>("star"), star);
    Resources::Clear();
    EXPECT_EQ(textures.GetSprites<Picture>("star"), star);
}

}  // namespace
