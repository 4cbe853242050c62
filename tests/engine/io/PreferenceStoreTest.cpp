#include "engine/io/PreferenceStore.h"

#include "engine/io/LogCapture.h"
#include "engine/io/TextFile.h"
#include "tests/engine/io/ScopedEnvironmentVariable.h"
#include "tests/engine/io/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The type last set owns the key. The other type's getter answers with its fallback instead of
// converting, so 2.5 is never read as 2, and setting the other type replaces the value rather than
// storing a second one beside it.
TEST(PreferenceStoreTest, AKeyHoldsOneValueOfOneType) {
    PreferenceStore store;
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_FALSE(store.HasKey("coins"));

    store.SetFloat("coins", 2.5f);
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetFloat("coins"), 2.5f);

    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetFloat("coins", -1.f), -1.f);
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_TRUE(store.HasKey("coins"));

    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 7), 7);
}

TEST(PreferenceStoreTest, RefusesNonFiniteFloatsAndKeepsThePreviousValue) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    PreferenceStore store;
    store.SetFloat("volume", 0.5f);
    // NaN and infinity are each refused with a warning, which gives the count of 2 below, and 0.5
    // stays in place.
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("volume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    Log::SetConsoleEnabled(true);
}

TEST(PreferenceStoreTest, OnlyRealChangesMakeItDirty) {
    PreferenceStore store;
    EXPECT_FALSE(store.IsDirty());
    store.SetInt("level", 1);
    EXPECT_TRUE(store.IsDirty());
    store.Flush();
    EXPECT_FALSE(store.IsDirty());

    // Setting an equal value and deleting an absent key leave nothing to write, so neither marks
    // the store dirty.
    store.SetInt("level", 1);
    store.DeleteKey("missing");
    EXPECT_FALSE(store.IsDirty());

    // The number is equal but the type changes from int to float, and that counts as a change.
    store.SetFloat("level", 1.f);
    EXPECT_TRUE(store.IsDirty());
    store.Flush();
    store.DeleteAll();
    EXPECT_TRUE(store.IsDirty());
}

TEST(PreferenceStoreTest, DefaultPathFollowsTheXdgDataFolder) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // An unset, empty or relative XDG_DATA_HOME is passed over in favour of .local/share under
    // HOME; only an absolute path is used.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/chamber-run/prefs.json"},
        {nullptr, "/home/ann", "/home/ann/.local/share/chamber-run/prefs.json"},
        {"", "/home/ann", "/home/ann/.local/share/chamber-run/prefs.json"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/chamber-run/prefs.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
        ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path(c.expected));
    }
}

class PreferenceStoreFileTest : public testing::Test {
protected:
    PreferenceStoreFileTest() { Log::SetConsoleEnabled(false); }
    ~PreferenceStoreFileTest() override { Log::SetConsoleEnabled(true); }

    fs::path File() const { return dir.Path() / "prefs.json"; }
    fs::path Backup() const { return dir.Path() / "prefs.json.bak"; }

    // Collects the contents of the files set aside as damaged, not their names. A directory is
    // listed in no fixed order, so a caller comparing several copies has to sort them.
    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> copies;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                copies.push_back(ScopedTempDir::Read(entry.path()));
            }
        }
        return copies;
    }

    ScopedTempDir dir;
    LogCapture log;
};

TEST_F(PreferenceStoreFileTest, RoundTripsValuesAndTypesThroughTheFile) {
    // The quotes need escaping in JSON, and the last two bytes are one UTF-8 character, so the key
    // tests both on the way out and back.
    const std::string oddKey = "a \"quoted\"/key \xc3\xa9";
    {
        PreferenceStore store(File());
        store.SetInt("coins", 120);
        store.SetInt("lowest", INT_MIN);
        store.SetInt("one", 1);
        // Equal in value to "one" but of the other type, so the reload shows whether the file
        // keeps the two apart.
        store.SetFloat("oneFloat", 1.f);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", 1e-30f);
        store.SetFloat("huge", -3.4e38f);
        store.SetInt(oddKey, 9);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(File());
    EXPECT_EQ(reloaded.GetInt("coins"), 120);
    EXPECT_EQ(reloaded.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(reloaded.GetFloat("huge"), -3.4e38f);
    EXPECT_EQ(reloaded.GetInt(oddKey), 9);
    // These two crossed reads get their fallbacks and cause the two warnings counted at the end.
    EXPECT_EQ(reloaded.GetFloat("one", -1.f), -1.f);
    EXPECT_EQ(reloaded.GetInt("oneFloat", -1), -1);
    EXPECT_EQ(reloaded.GetFloat("oneFloat"), 1.f);
    EXPECT_FALSE(reloaded.IsDirty());

    const auto document = nlohmann::json::parse(ScopedTempDir::Read(File()));
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["ints"]["coins"], 120);
    // The value must be written as 1.0: a bare 1 would be parsed as an integer.
    EXPECT_TRUE(document["floats"]["oneFloat"].is_number_float());
    // Reading a key with the other type's getter is worth one line each, naming the key.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"one\" holds an int but is read as a float"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"oneFloat\" holds a float"));
}

TEST_F(PreferenceStoreFileTest, FlushWritesOnlyWhenSomethingChanged) {
    PreferenceStore store(File());
    store.SetInt("coins", 5);
    store.Flush();
    EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 5);

    // With the file gone, a needless write by the next Flush would show itself by creating it
    // again.
    fs::remove(File());
    store.Flush();
    EXPECT_FALSE(fs::exists(File()));

    store.SetInt("coins", 6);
    store.Flush();
    EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 6);
}

TEST_F(PreferenceStoreFileTest, UnsavedChangesAreSavedWhenTheStoreCloses) {
    {
        // Neither Save nor Flush is called, so the value can reach the file only through the
        // destructor.
        PreferenceStore store(File());
        store.SetInt("coins", 8);
    }
    EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 8);
}

// The backup is a hard link to the replaced file, so this also fails if a save rewrote the
// target in place instead of renaming a new file over it.
TEST_F(PreferenceStoreFileTest, SavingKeepsThePreviousFileAsBackup) {
    PreferenceStore store(File());
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    // The bytes are kept for comparison, because the backup must be the earlier file unchanged and
    // not a fresh rendering of its values.
    const std::string first = ScopedTempDir::Read(File());
    store.SetInt("coins", 2);
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(ScopedTempDir::Read(Backup()), first);
    EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 2);
}

TEST_F(PreferenceStoreFileTest, AWriteInterruptedBeforeTheRenameLeavesTheOldFile) {
    {
        PreferenceStore store(File());
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Save());
    }
    // What a crash in the middle of writing leaves behind.
    const fs::path temp = TextFile::TempPathFor(File());
    ScopedTempDir::Write(temp, R"({"version":1,"ints":{"coi)");

    // The next start reads the old file and removes what the crash left.
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("coins"), 1);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "left by a run that ended while saving"));

    store.SetInt("coins", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 2);
}

TEST_F(PreferenceStoreFileTest, AFailingDiskIsReportedOnceAndRetriedWithoutLosingValues) {
    // A regular file stands where the parent folder belongs, so no save can succeed, whatever
    // permissions the test runs with.
    const fs::path blocker = dir.Path() / "occupied";
    ScopedTempDir::Write(blocker, "a file where the folder should be");
    const fs::path file = blocker / "prefs.json";
    PreferenceStore store(file);
    store.SetInt("coins", 3);
    // Three times the retry interval takes in repeated attempts, yet the log may hold a single
    // error, and the store stays dirty with its value intact.
    for (int i = 0; i < 3 * PreferenceStore::kRetryFlushes; ++i) {
        store.Flush();
    }
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));

    fs::remove(blocker);
    // One flush more than the interval guarantees that a retry falls within the loop, wherever the
    // earlier loop left the wait. That retry also has to create the missing folder.
    for (int i = 0; i <= PreferenceStore::kRetryFlushes; ++i) {
        store.Flush();
    }
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 3);
}

// An empty optional means the file is not created at all, which differs from an empty string, a
// file of zero bytes. The error count covers the first launch only.
struct DamageCase {
    const char* name;
    std::optional<std::string> main;
    std::optional<std::string> backup;
    int expectedCoins;
    int expectedErrors;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// Must stay above kDamageCases, which copies it: variables of one source file are initialized in
// the order they are defined. The test also compares against it to tell an intact file from a
// damaged one.
const std::string kGoodBackup = R"({"version":1,"ints":{"coins":11},"floats":{}})";

class PreferenceStoreDamageTest : public PreferenceStoreFileTest,
                                  public testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceStoreDamageTest, FallsBackToTheBackupThenTheDefaultsAndKeepsTheDamage) {
    const DamageCase& c = GetParam();
    if (c.main) {
        ScopedTempDir::Write(File(), *c.main);
    }
    if (c.backup) {
        ScopedTempDir::Write(Backup(), *c.backup);
    }
    std::vector<std::string> damaged;
    // Every file put in place other than the good backup is expected to survive as a damaged copy.
    for (const auto& content : {c.main, c.backup}) {
        if (content && *content != kGoodBackup) {
            damaged.push_back(*content);
        }
    }
    {
        // The scope closes the store before the folder is inspected, so anything written on
        // closing is already there.
        PreferenceStore store(File());
        EXPECT_EQ(store.GetInt("coins", 0), c.expectedCoins);
        store.Flush();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), c.expectedErrors);
    if (c.main && c.expectedErrors > 0) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    }
    std::vector<std::string> copies = DamagedCopies();
    // Sorting both sides removes the directory order from the comparison. Equality then demands
    // each damaged file byte for byte and no extra copy: two for BackupDamagedToo, none for
    // MainMissing.
    std::sort(copies.begin(), copies.end());
    std::sort(damaged.begin(), damaged.end());
    EXPECT_EQ(copies, damaged);

    // The next launch starts clean: same values, nothing more to report.
    log.Clear();
    EXPECT_EQ(PreferenceStore(File()).GetInt("coins", 0), c.expectedCoins);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

const DamageCase kDamageCases[] = {
    {"SyntaxError", R"({"version":1,"ints":{"coins":)", kGoodBackup, 11, 1},
    {"EmptyFile", "", kGoodBackup, 11, 1},
    {"SectionNotAnObject", R"({"version":1,"floats":[0.5]})", kGoodBackup, 11, 1},
    // Beyond a double's range: the JSON reader refuses it with an error of its own kind.
    {"NumberBeyondDouble", "1e616", kGoodBackup, 11, 1},
    {"NumberBeyondDoubleInside", R"({"version":1,"ints":{"coins":1e616}})", kGoodBackup, 11, 1},
    {"NotUtf8", "\xff{\"version\":1}", kGoodBackup, 11, 1},
    // Writing the value back into the message recursed once per level and overflowed the stack.
    {"NestedTooDeeply",
     R"({"version":1,"ints":{"coins":)" + std::string(200000, '[') + std::string(200000, ']') +
         "}}",
     kGoodBackup, 11, 1},
    {"DamagedWithoutBackup", "garbage", std::nullopt, 0, 1},
    {"BackupDamagedToo", "garbage", "more garbage", 0, 2},
    {"MainMissing", std::nullopt, kGoodBackup, 11, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreDamageTest, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// One bad value costs that value only: the rest of the file loads, the file as read is copied
// aside (the original value is never lost), and the next save writes it without the bad value.
TEST_F(PreferenceStoreFileTest, ABadValueCostsThatValueOnlyWithALine) {
    struct Case {
        const char* sections;
        const char* reported;
    };
    const Case cases[] = {
        {R"("ints":{"coins":3,"Level":"7"})", R"(at /ints/Level: expected a whole number)"},
        {R"("ints":{"coins":3,"Level":"12"},"floats":{"Money":500})", R"(found "12")"},
        {R"("ints":{"coins":3,"Level":7.5})", R"(at /ints/Level: expected a whole number)"},
        {R"("ints":{"coins":3,"Level":9.0})", "to 2147483647, found 9.0"},
        {R"("ints":{"coins":3,"Level":true})", "to 2147483647, found true"},
        {R"("ints":{"coins":3,"Level":2147483648})", "to 2147483647, found 2147483648"},
        {R"("ints":{"coins":3,"Level":4294967296})", "to 2147483647, found 4294967296"},
        {R"("ints":{"coins":3,"Level":18446744073709551615})", "found 18446744073709551615"},
        {R"("ints":{"coins":3,"Level":null})", "found null"},
        {R"("ints":{"coins":3},"floats":{"Level":1e300})",
         R"(at /floats/Level: expected a number within the range of a float)"},
        {R"("ints":{"coins":3},"floats":{"Level":[1]})", "found [1]"},
        {R"("ints":{"coins":3},"floats":{"coins":5.0})",
         R"(at /floats/coins: expected a key not stored as an int already)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sections);
        log.Clear();
        const std::string original = std::string(R"({"version":1,)") + c.sections + "}";
        ScopedTempDir::Write(File(), original);
        {
            PreferenceStore store(File());
            EXPECT_FALSE(store.HasKey("Level"));
            EXPECT_EQ(store.GetInt("coins"), 3);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, File().string()));
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reported)) << log.Lines()[0].text;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "the file as read is kept as"));
            EXPECT_TRUE(store.IsDirty());
        }
        EXPECT_EQ(DamagedCopies(), std::vector<std::string>{original});
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
            if (entry.path() != File()) {
                fs::remove(entry.path());
            }
        }
        log.Clear();
        EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 3);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(PreferenceStoreFileTest, ManyBadValuesAreSummedUpAfterTheFirstTen) {
    std::string ints;
    for (int i = 0; i < 25; ++i) {
        ints += (ints.empty() ? "" : ",") + ("\"k" + std::to_string(i) + "\":\"x\"");
    }
    ScopedTempDir::Write(File(), R"({"version":1,"ints":{)" + ints + "}}");
    PreferenceStore store(File());
    // Of the 25 bad values, ten get a line each and one more line stands for the other 15, making
    // 11.
    EXPECT_EQ(log.Count(LogLevel::Warning), 11);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "15 more values left out"));
}

// A folder, a FIFO or a device at the save path is neither read (a FIFO would block), moved
// nor replaced; the run goes on in memory and says so once.
TEST_F(PreferenceStoreFileTest, APathThatIsNotARegularFileIsLeftAlone) {
    const fs::path folder = dir.Path() / "folder";
    fs::create_directories(folder / "inside");
    const fs::path fifo = dir.Path() / "fifo";
    // Opening a FIFO for reading waits for a writer. None exists here, so a store that tried would
    // hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        fs::path path;
        const char* kind;
    };
    for (const Case& c :
         {Case{folder, "a directory"}, Case{fifo, "a FIFO"}, Case{"/dev/zero", "a device"}}) {
        SCOPED_TRACE(c.path.string());
        log.Clear();
        {
            PreferenceStore store(c.path);
            store.SetInt("coins", 4);
            EXPECT_FALSE(store.Save());
            // The failed Save, a hundred flushes and the closing of the store must together
            // produce the one line counted below.
            for (int i = 0; i < 100; ++i) {
                store.Flush();
            }
            EXPECT_EQ(store.GetInt("coins"), 4);
        }
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.kind));
        EXPECT_TRUE(DamagedCopies().empty());
    }
    // The nested folder shows that the directory was neither moved away nor emptied.
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// JSON that is not a save (a level named by mistake, another game's version) and a file the
// player may not read are not damage: they are neither moved nor replaced, the backup is not
// taken over them, and a save of the run's changes fails.
TEST_F(PreferenceStoreFileTest, AFileThatIsNotASaveOrCannotBeReadIsLeftUntouched) {
    struct Case {
        const char* text;
        mode_t mode;
        const char* reason;
    };
    const Case cases[] = {
        {"[1,2,3]", 0644, "not a save of this game"},
        {R"({"ints":{"coins":5}})", 0644, "not a save of this game"},
        {R"({"version":2,"ints":{"coins":5}})", 0644, "not a save of this game"},
        {R"({"name": "Probe", "length": 30, "objects": []})", 0644, "not a save of this game"},
        {kGoodBackup.c_str(), 0, "cannot be read (cannot open: Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.mode == 0 && ::geteuid() == 0) {
            continue;  // root reads any file: there is no permission to lack
        }
        log.Clear();
        ScopedTempDir::Write(File(), c.text);
        ScopedTempDir::Write(Backup(), kGoodBackup);
        ::chmod(File().c_str(), c.mode);
        {
            PreferenceStore store(File());
            EXPECT_EQ(store.GetInt("coins"), 0);
            store.SetInt("coins", 4);
            EXPECT_FALSE(store.SaveUnsaved());
        }
        ::chmod(File().c_str(), 0644);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        EXPECT_EQ(ScopedTempDir::Read(File()), c.text);
        EXPECT_EQ(ScopedTempDir::Read(Backup()), kGoodBackup);
        EXPECT_TRUE(DamagedCopies().empty());
    }
}

TEST_F(PreferenceStoreFileTest, AFileTooLargeToBeASaveIsSetAsideForTheBackup) {
    ScopedTempDir::Write(Backup(), kGoodBackup);
    ScopedTempDir::Write(File(), "{");
    // Growing the file to one byte past the limit reaches the size check without building that
    // much text in memory.
    fs::resize_file(File(), TextFile::kMaxBytes + 1);
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("coins"), 11);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "larger than"));
    // Nothing has been saved yet, so the name is free only because loading moved the oversized
    // file away.
    EXPECT_FALSE(fs::exists(File()));
}

// A backup that cannot be kept (here its name is taken by a folder) does not stop the saves,
// and is reported once, not once a save.
TEST_F(PreferenceStoreFileTest, ABackupThatCannotBeKeptIsReportedOnce) {
    ScopedTempDir::Write(File(), kGoodBackup);
    // The folder is given content so that it cannot be replaced by a rename or removed like an
    // empty one.
    fs::create_directories(Backup() / "taken");
    PreferenceStore store(File());
    // The file starts at 11 coins and each round sets a new number, so every save has a change to
    // write and a backup to attempt. The last round leaves 47.
    for (int coins = 0; coins < 48; ++coins) {
        store.SetInt("coins", coins);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not keep a backup"));
    EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 47);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A save named through a link is written through it: the link stays, its target (in a folder
// of its own) gets the new file, with its backup beside it. A loop of links is no save.
TEST_F(PreferenceStoreFileTest, ALinkedSaveIsWrittenThroughTheLink) {
    const fs::path real = dir.Path() / "real" / "save.json";
    ScopedTempDir::Write(real, kGoodBackup);
    fs::create_symlink("real/save.json", File());
    fs::create_symlink(dir.Path() / "real" / "later.json", dir.Path() / "dangling.json");
    for (const fs::path& link : {File(), dir.Path() / "dangling.json"}) {
        SCOPED_TRACE(link.string());
        {
            PreferenceStore store(link);
            store.SetInt("coins", store.GetInt("coins") + 1);
            ASSERT_TRUE(store.Save());
            store.SetInt("coins", store.GetInt("coins") + 1);
            ASSERT_TRUE(store.Save());
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(PreferenceStore(link).GetInt("coins"), link == File() ? 13 : 2);
    }
    EXPECT_TRUE(fs::exists(dir.Path() / "real" / "save.json.bak"));
    EXPECT_FALSE(fs::exists(Backup()));

    fs::create_symlink("loop.json", dir.Path() / "loop.json");
    log.Clear();
    PreferenceStore loop(dir.Path() / "loop.json");
    loop.SetInt("coins", 1);
    EXPECT_FALSE(loop.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is a loop of symbolic links, not a save file"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "loop.json"));
}

// A file damaged again and again leaves the newest three copies, not one per start.
TEST_F(PreferenceStoreFileTest, OnlyTheNewestDamagedCopiesAreKept) {
    // Copies of one second are told apart by a number, and older ones by their stamp.
    ScopedTempDir::Write(dir.Path() / "prefs.json.damaged-20000101T000000Z", "oldest");
    ScopedTempDir::Write(dir.Path() / "prefs.json.bak.damaged-20000101T000001Z", "old backup");
    ScopedTempDir::Write(dir.Path() / "unrelated.json.damaged-20000101T000000Z", "not ours");
    for (const char* damage : {"first", "second", "third", "fourth"}) {
        ScopedTempDir::Write(File(), damage);
        PreferenceStore store(File());
    }
    std::vector<std::string> copies = DamagedCopies();
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{"fourth", "not ours", "second", "third"}));
}

// What the writer writes, the reader reads: a save past the reader's size limit with its line
// breaks is written without them, and one past it even so is not written at all.
TEST_F(PreferenceStoreFileTest, TheWriterKeepsToTheReadersSizeLimit) {
    // 1000 keys whose compact save just fits; their indents would take it past the limit.
    const std::size_t keyLength = (TextFile::kMaxBytes - 2000) / 1000 - 6;
    PreferenceStore store(File());
    for (int i = 0; i < 1000; ++i) {
        store.SetInt(std::to_string(1000 + i) + std::string(keyLength - 4, 'k'), 0);
    }
    ASSERT_TRUE(store.Save());
    EXPECT_LE(fs::file_size(File()), TextFile::kMaxBytes);
    EXPECT_EQ(PreferenceStore(File()).Entries().size(), 1000u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    store.SetInt(std::string(4000, 'x'), 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no start could read back"));
    EXPECT_EQ(PreferenceStore(File()).Entries().size(), 1000u);
}

}  // namespace
}  // namespace engine
