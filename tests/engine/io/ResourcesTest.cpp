/*
 * Exercises the Resources store against a throwaway asset folder: lookups of registered objects by
 * path and type, and text files read from disk. A fixture builds a fresh folder before each test,
 * points the shared Resources state at it, and puts that state back afterwards. Captured log lines
 * are part of the expected result, because a null or empty return alone does not tell a quiet miss
 * from a reported failure.
 */
#include "engine/io/Resources.h"

#include "engine/io/LogCapture.h"
#include "tests/engine/io/ScopedEnvironmentVariable.h"
#include "tests/engine/io/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two unrelated types, so that a lookup under the wrong type can be told from a missing path.
struct FakeSprite {
    std::string name;
};

struct Recipe {
    int id;
};

class ResourcesTest : public testing::Test {
protected:
    // The members already exist when this body runs, so Root() can use the temp directory.
    // Clearing first keeps assets registered elsewhere in the program out of the test.
    ResourcesTest() {
        Log::SetConsoleEnabled(false);
        Resources::Clear();
        Resources::SetAssetsRoot(Root());
        ScopedTempDir::Write(Root() / "Data/table.json", "{\"rows\":[]}");
        ScopedTempDir::Write(Root() / "Data/notes.txt", "notes");
        ScopedTempDir::Write(Root() / "Data/raw.csv", "a,b");
        ScopedTempDir::Write(Root() / "Data/Sub/deep.json", "{}");
        // This file really exists just outside the root, so a path that got out would return its
        // text instead of failing as merely missing.
        ScopedTempDir::Write(Secret(), "outside the assets");
    }
    ~ResourcesTest() override {
        // Resources and the console switch are shared by the whole program, so they are reset
        // here. The members are destroyed only after this body, so the folder outlives its use as
        // the root.
        Resources::Clear();
        Resources::SetAssetsRoot({});
        Log::SetConsoleEnabled(true);
    }

    fs::path Root() const { return dir.Path() / "assets"; }
    fs::path Secret() const { return dir.Path() / "secret.json"; }

    ScopedTempDir dir;
    LogCapture log;
};

TEST_F(ResourcesTest, FindsRegisteredAssetsByPathAndExactType) {
    const auto gun = std::make_shared<Recipe>(Recipe{1});
    const auto gunIcon = std::make_shared<FakeSprite>(FakeSprite{"gun"});
    Resources::Register("Prefabs/Gun", gun);
    // The same path under a second type is a separate entry and does not replace the first.
    Resources::Register("Prefabs/Gun", gunIcon);

    EXPECT_EQ(Resources::Load<Recipe>("Prefabs/Gun"), gun);
    EXPECT_EQ(Resources::Load<FakeSprite>("Prefabs/Gun"), gunIcon);
    EXPECT_EQ(Resources::Load<Recipe>("Prefabs/Missing"), nullptr);

    Resources::Register("Textures/Coin", std::make_shared<FakeSprite>(FakeSprite{"coin"}));
    // A path known only under another type still gives null, but with a warning that names the
    // path.
    EXPECT_EQ(Resources::Load<Recipe>("Textures/Coin"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Textures/Coin"));

    const auto newGun = std::make_shared<Recipe>(Recipe{2});
    Resources::Register("Prefabs/Gun", newGun);
    EXPECT_EQ(Resources::Load<Recipe>("Prefabs/Gun"), newGun);
    // Registering null removes the entry of that type only; the sprite at the same path stays.
    Resources::Register<Recipe>("Prefabs/Gun", nullptr);
    EXPECT_EQ(Resources::Load<Recipe>("Prefabs/Gun"), nullptr);
    EXPECT_EQ(Resources::Load<FakeSprite>("Prefabs/Gun"), gunIcon);

    Resources::Clear();
    EXPECT_EQ(Resources::Load<FakeSprite>("Prefabs/Gun"), nullptr);
}

TEST_F(ResourcesTest, LoadAllGivesOneTypeUnderAFolderInPathOrder) {
    // "TexturesOld/d" shares the leading text but not the folder, so a plain prefix match would
    // wrongly include it.
    for (const char* path : {"Textures/b", "Textures/a", "Textures/Sub/c", "TexturesOld/d"}) {
        Resources::Register(path, std::make_shared<FakeSprite>(FakeSprite{path}));
    }
    Resources::Register("Textures/e", std::make_shared<Recipe>(Recipe{5}));

    auto names = [](std::string_view folder) {
        std::vector<std::string> found;
        for (const auto& sprite : Resources::LoadAll<FakeSprite>(folder)) {
            found.push_back(sprite->name);
        }
        return found;
    };
    // Order is by character code: the capital S of "Sub" sorts before the lowercase a and b.
    const std::vector<std::string> textures = {"Textures/Sub/c", "Textures/a", "Textures/b"};
    EXPECT_EQ(names("Textures"), textures);
    EXPECT_EQ(names("Textures/"), textures);
    // The empty folder covers every path: all four sprites, but not the Recipe at "Textures/e".
    EXPECT_EQ(names("").size(), 4u);
    EXPECT_TRUE(names("Sounds").empty());
}

TEST_F(ResourcesTest, LoadTextFindsFilesWithOrWithoutTheirExtension) {
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Data/table", "{\"rows\":[]}"}, {"Data/table.json", "{\"rows\":[]}"},
        {"Data/notes", "notes"},         {"Data/raw.csv", "a,b"},
        {"Data/missing", std::nullopt},  {"Data", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Resources::LoadText(c.path), c.expected);
    }
    // Neither the missing name nor the bare directory "Data" counts as an error; both just give no
    // text.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheAssetsFolder) {
    // Covers a direct climb, a climb hidden behind a valid folder, one with the extension, and the
    // file's full path.
    const std::string escapes[] = {"../secret", "Data/../../secret", "../secret.json",
                                   Secret().string()};
    for (const std::string& path : escapes) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    }
    log.Clear();
    EXPECT_TRUE(Resources::LoadAllText("..").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ResourcesTest, LoadAllTextListsTheFolderTextFilesByName) {
    ScopedTempDir::Write(Root() / "Data/alpha.txt", "first");
    // Keys lose their extension. The .csv file and the one in the Sub folder are left out, and
    // alpha.txt comes first although it was written last.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"alpha", "first"}, {"notes", "notes"}, {"table", "{\"rows\":[]}"}};
    EXPECT_EQ(Resources::LoadAllText("Data"), expected);
    EXPECT_TRUE(Resources::LoadAllText("Missing").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// What stands by a text asset's name but is no readable file is reported for what it is, one
// line each, and left out; it never blocks (a FIFO) nor passes for a missing file.
TEST_F(ResourcesTest, WhatIsNotAReadableFileIsReportedAndSkipped) {
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so a loader
    // that opened it blindly would hang the test.
    ASSERT_EQ(::mkfifo((Root() / "Data/fifo.json").c_str(), 0644), 0);
    fs::create_directories(Root() / "Data/folder.json");
    // A relative link target is resolved from the link's own folder, so this link points to itself
    // and opening it fails.
    fs::create_symlink("loop.json", Root() / "Data/loop.json");
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {{"fifo", "is a FIFO, not a regular file"},
                          {"folder", "is a directory, not a regular file"},
                          {"loop", "cannot open: Too many levels of symbolic links"}};
    const std::vector<std::pair<std::string, std::string>> readable = {{"notes", "notes"},
                                                                       {"table", "{\"rows\":[]}"}};
    EXPECT_EQ(Resources::LoadAllText("Data"), readable);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    for (const Case& c : cases) {
        // The expected text runs from the end of the quoted path into the reason, which ties each
        // reason to its own file.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(c.name) + ".json': " + c.reason))
            << c.name;
    }
    // Loading by bare name must report the same reasons, once each, rather than treat the entry as
    // absent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_EQ(Resources::LoadText(std::string("Data/") + c.name), std::nullopt);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
    }
}

TEST_F(ResourcesTest, TheDefaultRootComesFromTheEnvironment) {
    ScopedEnvironmentVariable assets("CHAMBER_ASSETS", Root().c_str());
    // The fixture has set an explicit root, so it is emptied here to bring back the default, after
    // the variable is in place.
    Resources::SetAssetsRoot({});
    EXPECT_EQ(Resources::AssetsRoot(), Root());
    EXPECT_EQ(Resources::LoadText("Data/notes"), "notes");
}

}  // namespace
}  // namespace engine
