/*
 * Registers the drawn sprites in the Resources store and checks their names, sizes, transparency
 * and tinting rules by reading pixels back. The store is global, so the fixture empties it before
 * registering and again when a test ends. The list of expected sprites is written out here
 * separately from the library, so adding, renaming or resizing a sprite means changing it as well.
 */
#include "content/sprites/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/LogCapture.h"
#include "engine/io/Resources.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using content::SpriteLibrary;

namespace {

struct Expected {
    std::string name;
    int width;
    int height;
};

// Adds up to 41 names: twelve guns and skins, twelve in sets of three, nine icons and eight
// interface shapes.
std::vector<Expected> ExpectedSprites() {
    std::vector<Expected> sprites;
    const auto add = [&](const std::string& name, int width, int height) {
        sprites.push_back({name, width, height});
    };
    for (int i = 0; i < 6; ++i) {
        add("gun_" + std::to_string(i), 256, 256);
        add("skin_" + std::to_string(i), 256, 256);
    }
    for (int i = 0; i < 3; ++i) {
        add("glove_" + std::to_string(i), 192, 192);
        add("tattoo_" + std::to_string(i), 192, 192);
        add("clock_" + std::to_string(i), 192, 192);
        // These are numbered from 1, unlike the sets beside them that start at 0.
        add("Loading" + std::to_string(i + 1), 256, 256);
    }
    for (const char* name :
         {"upgrade_power", "upgrade_capacity", "upgrade_firerate", "upgrade_income", "money",
          "ticket", "video", "checkpoint_icon", "lock"}) {
        add(name, 192, 192);
    }
    add("panel", 256, 256);
    add("circle", 128, 128);
    add("pointer", 128, 128);
    add("toggle_on", 256, 128);
    add("toggle_off", 256, 128);
    add("button", 256, 128);
    add("bar_back", 256, 64);
    add("bar_fill", 256, 64);
    return sprites;
}

// The shapes images tint: grey only, so a tint keeps its hue.
const std::vector<std::string> tintedShapes{"bar_back", "bar_fill", "panel", "button", "circle"};

// The store's key has a folder prefix that the sprite's own name lacks. A missing key shows up as
// null, which the first test asserts against.
std::shared_ptr<Sprite> Registered(const std::string& name) {
    return Resources::Load<Sprite>("Textures/" + name);
}

int Alpha(const Sprite& sprite, int x, int y) {
    // Pixels are four bytes each in rows from the bottom, with alpha as the last byte.
    return sprite.Pixels()[(static_cast<std::size_t>(y) * sprite.PixelWidth() + x) * 4 + 3];
}

class SpriteLibraryTest : public testing::Test {
protected:
    SpriteLibraryTest() {
        // Sprites left in the store by an earlier test could otherwise hide one that RegisterAll
        // fails to add.
        Resources::Clear();
        SpriteLibrary::RegisterAll();
    }
    ~SpriteLibraryTest() override { Resources::Clear(); }
};

TEST_F(SpriteLibraryTest, EverySpriteIsRegisteredWithAPictureOfItsSize) {
    const std::vector<Expected> expected = ExpectedSprites();
    // Equal counts, with each expected name found below, leave no room for a sprite that is not
    // listed.
    EXPECT_EQ(SpriteLibrary::Names().size(), expected.size());
    for (const Expected& sprite : expected) {
        const std::shared_ptr<Sprite> found = Registered(sprite.name);
        ASSERT_NE(found, nullptr) << sprite.name;
        EXPECT_EQ(found->Name(), sprite.name);
        ASSERT_TRUE(found->HasPixels()) << sprite.name;
        EXPECT_EQ(found->PixelWidth(), sprite.width) << sprite.name;
        EXPECT_EQ(found->PixelHeight(), sprite.height) << sprite.name;
        // Something is drawn: at least a tenth of the picture is solid.
        int solid = 0;
        for (int y = 0; y < sprite.height; ++y) {
            for (int x = 0; x < sprite.width; ++x) {
                solid += Alpha(*found, x, y) == 255;
            }
        }
        // For a 256 x 256 picture this means more than 6553 fully opaque pixels; soft edges do not
        // count.
        EXPECT_GT(solid, sprite.width * sprite.height / 10) << sprite.name;
    }
}

TEST_F(SpriteLibraryTest, RegisteringAgainKeepsTheSameSprites) {
    // Holding the pointers keeps the first sprites alive, so an equal address later really means
    // the same object and not reused memory.
    std::vector<std::shared_ptr<Sprite>> first;
    for (const std::string& name : SpriteLibrary::Names()) {
        first.push_back(Registered(name));
    }
    // Covers both ways of registering again: over a full store, then into an emptied one. The
    // second shows that the sprites outlive Resources::Clear.
    SpriteLibrary::RegisterAll();
    Resources::Clear();
    SpriteLibrary::RegisterAll();
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::shared_ptr<Sprite> again = Registered(SpriteLibrary::Names()[i]);
        EXPECT_EQ(again, first[i]) << SpriteLibrary::Names()[i];
        // The version must still be 1 after three registrations, counting the one in the fixture.
        EXPECT_EQ(again->Version(), 1u) << SpriteLibrary::Names()[i];
    }
}

TEST_F(SpriteLibraryTest, BackgroundsAreTransparentInEveryCorner) {
    for (const std::string& name : SpriteLibrary::Names()) {
        const std::shared_ptr<Sprite> sprite = Registered(name);
        // Corner pixels are checked because a background left opaque would show as a square around
        // the picture.
        const int right = sprite->PixelWidth() - 1;
        const int top = sprite->PixelHeight() - 1;
        for (auto [x, y] :
             {std::pair{0, 0}, std::pair{right, 0}, std::pair{0, top}, std::pair{right, top}}) {
            EXPECT_EQ(Alpha(*sprite, x, y), 0) << name << " at " << x << ", " << y;
        }
    }
}

TEST_F(SpriteLibraryTest, TintedShapesAreGreyAndWhiteAtHeart) {
    for (const std::string& name : tintedShapes) {
        const std::shared_ptr<Sprite> sprite = Registered(name);
        const std::vector<std::uint8_t>& pixels = sprite->Pixels();
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // Clear pixels are skipped, since their colour does not show and need not be grey.
            if (pixels[i + 3] != 0) {
                ASSERT_TRUE(pixels[i] == pixels[i + 1] && pixels[i + 1] == pixels[i + 2])
                    << name << " has colour at byte " << i;
            }
        }
        // Rows run from the bottom up: the top half's middle is the face, plain white.
        const std::size_t middle =
            (static_cast<std::size_t>(sprite->PixelHeight() * 5 / 8) * sprite->PixelWidth() +
             sprite->PixelWidth() / 2) *
            4;
        EXPECT_EQ(std::vector<int>(pixels.begin() + middle, pixels.begin() + middle + 4),
                  (std::vector<int>{255, 255, 255, 255}))
            << name;
    }
}

TEST_F(SpriteLibraryTest, DrawingByNameRepeatsTheRegisteredPicture) {
    const std::shared_ptr<Sprite> fresh = SpriteLibrary::Draw("skin_3");
    ASSERT_NE(fresh, nullptr);
    // Draw makes a new sprite and leaves the registered one in place; the pixels match because
    // drawing is repeatable.
    EXPECT_NE(fresh, Registered("skin_3"));
    EXPECT_EQ(fresh->Pixels(), Registered("skin_3")->Pixels());

    // The error is expected, so it is kept off the console while the capture still receives it.
    // The console has to be switched on again for the tests that follow.
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // Guns run from 0 to 5, so this name is well formed but unknown.
    EXPECT_EQ(SpriteLibrary::Draw("gun_9"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gun_9"));
    Log::SetConsoleEnabled(true);
}

}  // namespace
