// Save files and preference cells.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "FlowFixture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "flow/LevelRecords.h"
#include "flow/Saves.h"

using namespace game;
using flow_testing::FlowTest;

namespace {

using PersistenceTest = FlowTest;

// The longer record goes first, so a save that overwrote the file without shortening it would
// leave a tail after the new record and spoil the load.
TEST_F(PersistenceTest, ShorterRecordOverALongerOneLeavesNoStaleBytesAndLoadsBack) {
    RandomLevelIndexes longer{{1, 2, 3, 4, 5, 6, 7, 8}};
    ASSERT_TRUE(Saves::Save("draw", longer));
    RandomLevelIndexes shorter{{4}};
    ASSERT_TRUE(Saves::Save("draw", shorter));
    auto loaded = Saves::Load<RandomLevelIndexes>("draw");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Indexes, std::vector<int>{4});
    EXPECT_FALSE(Saves::Load<LevelStatistics>("draw")) << "a record of another class is not read as this one";
}

// Each case puts something unusable at draw.dat. The load must return nothing and free the path,
// after which a save and a load under the same name succeed.
TEST_F(PersistenceTest, WhateverCannotBeReadGoesAsideUnderItsOwnNameAndSavingWorksAgain) {
    namespace fs = std::filesystem;
    const fs::path root = engine::Data().Root();
    RandomLevelIndexes r{{2, 3}};
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder",
         [&] {
             fs::create_directories(root / "draw.dat" / "inside");
         }},
        {"garbage",
         [&] {
             engine::Data().Write("draw.dat", "{ not json");
         }},
        {"an oversized file",
         [&] {
             // One byte more than the size limit.
             engine::Data().Write("draw.dat", std::string(engine::kMaxSaveBytes + 1, ' '));
         }},
        {"a pipe",
         [&] {
             // Opening a pipe for reading normally blocks until a writer appears, so a load that
             // simply opened it would hang here.
             ASSERT_EQ(mkfifo((root / "draw.dat").c_str(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_FALSE(Saves::Load<RandomLevelIndexes>("draw"));
        // symlink_status looks at the entry itself, so even a dangling link would count as still
        // being there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(root / "draw.dat")));
        ASSERT_TRUE(Saves::Save("draw", r));
        ASSERT_TRUE(Saves::Load<RandomLevelIndexes>("draw"));
        // Clears the good save, so the next case can place its own entry at the same path.
        Saves::Delete("draw");
    }
    // Each damage kept apart: the first under the old name, the later ones numbered.
    EXPECT_TRUE(fs::is_directory(root / "draw.dat.corrupt"));
    // The numbers follow the order of the cases: the folder has no number, the garbage is 2, the
    // oversized file 3 and the pipe 4. Reading the text back shows that the contents are kept.
    EXPECT_EQ(engine::Data().Read("draw.dat.corrupt.2").value_or(""), "{ not json");
    EXPECT_TRUE(fs::exists(root / "draw.dat.corrupt.3"));
    EXPECT_TRUE(fs::exists(fs::symlink_status(root / "draw.dat.corrupt.4")));
}

// "a" is a prefix of "ab", so deleting by prefix would be caught. Deleting an unknown name does
// nothing, and DeleteAll clears the preferences too but leaves a foreign file in the same folder.
TEST_F(PersistenceTest, DeleteRemovesExactlyThatSaveAndDeleteAllOnlyOurFiles) {
    RandomLevelIndexes r{{1}};
    Saves::Save("a", r);
    Saves::Save("ab", r);
    engine::Data().Write("notes.txt", "mine, not the game's");
    Saves::Delete("a");
    Saves::Delete("nothing-by-that-name");
    EXPECT_FALSE(Saves::Exists("a"));
    EXPECT_TRUE(Saves::Exists("ab"));
    engine::Prefs().SetInt("k", 3);
    Saves::DeleteAll();
    EXPECT_FALSE(Saves::Exists("ab"));
    EXPECT_FALSE(engine::Prefs().HasKey("k"));
    EXPECT_TRUE(engine::Data().Exists("notes.txt"));
}

TEST_F(PersistenceTest, CellsRaiseOnChangeOnlyAndDatesAreFixedAtFirstUse) {
    PrefsInt& count = Saves::Prefs().InterstitialShowCount;
    int raised = 0;
    engine::ScopedConnection c = count.OnValueChanged.Subscribe([&](const int32_t&) { ++raised; });
    count.SetValue(3);
    // Setting the value it already has raises nothing, so the count stays at 1.
    count.SetValue(3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(engine::Prefs().GetInt("INTERSTITIAL_SHOW_KEY"), 3);

    const DateTime first = Saves::Prefs().FirstRunDate.Value();
    EXPECT_TRUE(engine::Prefs().HasKey("FIRST_RUN_DATE_KEY")) << "stored at once";
    // After the reload the date has to come from the stored text, so this also checks that no
    // ticks are lost in writing and parsing it.
    Saves::ReloadCells();
    EXPECT_EQ(Saves::Prefs().FirstRunDate.Value(), first) << "read back as the same date and time";
}

TEST_F(PersistenceTest, UnreadableDateIsLoggedResetAndRewritten) {
    engine::Prefs().SetString("FIRST_LAUNCH_DATE_KEY", "yesterday");
    // The error and the rewritten value are expected right after the reload, before anything asks
    // for the date.
    Saves::ReloadCells();
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "FIRST_LAUNCH_DATE_KEY"));
    EXPECT_NE(engine::Prefs().GetString("FIRST_LAUNCH_DATE_KEY"), "yesterday");
    EXPECT_GT(Saves::Prefs().FirstLaunchDate.Value().ticks, 0);
}

}  // namespace
