/*
 * Tests how assets are found by path: sprites and their textures through TexturesManager,
 * templates through PrefabsManager. Assets are registered in memory with Resources under full
 * paths such as "Textures/coin", and the managers are asked by the shorter name. TexturesManager
 * remembers its answers, a miss included, in one cache for sprites and another for comic sprites,
 * so the order of registering and asking decides what a test sees.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "engine/io/Resources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/data/PrefabsManager.h"
#include "game/data/TexturesManager.h"

using namespace engine;

namespace {

// Something else that may lie at a sprite's path.
struct Picture {
    std::string name;
};

class ResourceLookupTest : public ::testing::Test {
protected:
    // Registrations are shared by the whole process, so they are cleared before and after each
    // test to keep one test's assets out of the next.
    ResourceLookupTest() { Resources::Clear(); }
    ~ResourceLookupTest() override { Resources::Clear(); }

    static std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
        return std::make_shared<Sprite>(name, 1, 1, std::vector<std::uint8_t>{1, 2, 3, 255});
    }
    // Returns the very pointer that was registered, so tests can check identity and not just an
    // equal name.
    std::shared_ptr<Sprite> RegisterPicture(const std::string& path) {
        auto sprite = MakeSprite(PrefabsManager::GetAssetName(path));
        Resources::Register(path, sprite);
        return sprite;
    }

    // Declared before textures because members are built in this order, so the world exists when
    // TexturesManager::Instance() is called.
    World world;
    TexturesManager& textures = TexturesManager::Instance();
};

TEST_F(ResourceLookupTest, GetAssetNameIsThePartAfterTheLastSlash) {
    // Without a slash the whole path is the name, and a path that ends in a slash has an empty
    // one.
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

    // Comparing pointers shows that the registered template itself comes back. A path with nothing
    // registered gives null.
    EXPECT_EQ(prefabs.GetAsset<Template>("UI/Shop"), shop);
    EXPECT_EQ(prefabs.GetAsset<Template>("UI/Missing"), nullptr);
}

TEST_F(ResourceLookupTest, ANameInAPngFolderIsCachedAndLoadedByItsLastPart) {
    // The only sprite registered, so a name that keeps its folders finds nothing.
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
        // Without this, later rows would find the "coin" cached by the first and pass without
        // loading. In the last row the one entry counted is the remembered miss under the full
        // name.
        textures.dicSprites.clear();
        EXPECT_EQ(textures.GetSprites(c.asked) == coin, c.found) << c.asked;
        EXPECT_EQ(textures.dicSprites.count(c.cachedAs), 1u) << c.asked;
    }
}

TEST_F(ResourceLookupTest, AMissingSpriteIsLoadedOnceAndStaysMissing) {
    EXPECT_EQ(textures.GetSprites("ghost"), nullptr);
    // Registered only after the first miss. A new load would now succeed, so the null below has to
    // come from the cache.
    RegisterPicture("Textures/ghost");
    EXPECT_EQ(textures.GetSprites("ghost"), nullptr);
    // The other cache has not asked yet, and it too loads from "Textures/".
    EXPECT_NE(textures.GetComicSprites("ghost"), nullptr);
}

TEST_F(ResourceLookupTest, ACachedSpriteOutlivesItsRegistration) {
    const auto star = RegisterPicture("Textures/star");
    EXPECT_EQ(textures.GetSprites("star"), star);
    // With the registration gone, the same pointer can only come from the cache, which shares
    // ownership of the sprite.
    Resources::Clear();
    EXPECT_EQ(textures.GetSprites("star"), star);
}

TEST_F(ResourceLookupTest, OnlySpritesAreLookedUpWhateverElseLiesAtThePath) {
    // The path is taken, but by another type, so both lookups must give null instead of treating
    // the Picture as a sprite.
    Resources::Register("Textures/sign", std::make_shared<Picture>(Picture{"sign"}));
    EXPECT_EQ(textures.GetSprites("sign"), nullptr);
    EXPECT_EQ(textures.GetTexutres("sign"), nullptr);
    const auto sign = RegisterPicture("Textures/sign");
    // Asks the comic cache because the sprite cache still holds the miss from above. Registering
    // again has replaced the Picture at this path.
    EXPECT_EQ(textures.GetComicSprites("sign"), sign);
}

TEST_F(ResourceLookupTest, ATextureIsThePictureOfTheSpriteOfThatName) {
    const auto coin = RegisterPicture("Textures/coin");
    const Texture* texture = textures.GetTexutres("PNG/UI/coin");
    ASSERT_NE(texture, nullptr);
    // The texture belongs to the sprite, so the pointer is good only while the sprite lives.
    EXPECT_EQ(texture, &coin->GetTexture());
    EXPECT_EQ(texture->pixels, (std::vector<std::uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(textures.dicSprites.at("coin"), coin) << "shares the sprite cache";
}

TEST_F(ResourceLookupTest, AddSpritesRegistersTheListsUnderTheirNamesKeepingCachedOnes) {
    const auto cached = RegisterPicture("Textures/star");
    textures.GetSprites("star");
    const auto star = MakeSprite("star");
    const auto moon = MakeSprite("moon");
    const auto comet = MakeSprite("comet");
    // "star" clashes with the name cached above, and the null entry has to be skipped. That leaves
    // "star" and "moon", the two entries counted below.
    textures.sprites = {star, nullptr, moon};
    textures.comicSprites = {comet};

    textures.AddSprites();

    EXPECT_EQ(textures.GetSprites("star"), cached) << "a name already there stays";
    EXPECT_EQ(textures.GetSprites("moon"), moon);
    EXPECT_EQ(textures.GetComicSprites("comet"), comet);
    EXPECT_EQ(textures.dicSprites.size(), 2u);

    // Without the first list nothing is registered, the comic list neither.
    textures.dicComicSprites.clear();
    textures.sprites.clear();
    textures.AddSprites();
    EXPECT_TRUE(textures.dicComicSprites.empty());
}

TEST_F(ResourceLookupTest, GetAssetWithComponentReadsTheTemplatesRootWithoutWakingIt) {
    PrefabsManager& prefabs = PrefabsManager::Instance();
    // Counts runs of the builder. It must stay at 1 however often the same template is asked for.
    int built = 0;
    const auto lamp =
        std::make_shared<Template>("Lamp", [&built](Transform* parent) -> GameObject& {
            ++built;
            GameObject& root = GameObject::Create("Lamp", parent);
            root.AddComponent<Light>().intensity = 2.f;
            // The renderer sits on a child, so that the lookup for it below shows that children
            // are not searched.
            GameObject::Create("Bulb", &root.GetTransform()).AddComponent<MeshRenderer>();
            return root;
        });
    Resources::Register("Prefabs/Props/Lamp", lamp);
    LogCapture log;

    Light* light = prefabs.GetAssetWithComponent<Light>("Props/Lamp");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->intensity, 2.f);
    EXPECT_FALSE(light->HasAwoken());
    EXPECT_FALSE(light->GetGameObject().ActiveInHierarchy());
    // Lets a frame pass between the two lookups, so the same pointer afterwards shows that the
    // built object is kept.
    world.Step(1.0 / 60.0);
    EXPECT_EQ(prefabs.GetAssetWithComponent<Light>("Props/Lamp"), light);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(prefabs.GetAssetWithComponent<MeshRenderer>("Props/Lamp"), nullptr)
        << "the root only";
    // Taken before the missing path is tried: a template that lacks the component gives a quiet
    // null, while a missing template is logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    EXPECT_EQ(prefabs.GetAssetWithComponent<Light>("Props/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no template at Prefabs/Props/Missing"));
}

}  // namespace
