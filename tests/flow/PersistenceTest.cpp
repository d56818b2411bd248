// Save files and preference cells.

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "flow/LevelRecords.h"
#include "flow/Saves.h"

using namespace game;
using flow_testing::FlowTest;

namespace {

using PersistenceTest = FlowTest;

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
    count.SetValue(3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(engine::Prefs().GetInt("INTERSTITIAL_SHOW_KEY"), 3);

    const DateTime first = Saves::Prefs().FirstRunDate.Value();
    EXPECT_TRUE(engine::Prefs().HasKey("FIRST_RUN_DATE_KEY")) << "stored at once";
    Saves::ReloadCells();
    EXPECT_EQ(Saves::Prefs().FirstRunDate.Value(), first) << "read back as the same date and time";
}

TEST_F(PersistenceTest, UnreadableDateIsLoggedResetAndRewritten) {
    engine::Prefs().SetString("FIRST_LAUNCH_DATE_KEY", "yesterday");
    Saves::ReloadCells();
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "FIRST_LAUNCH_DATE_KEY"));
    EXPECT_NE(engine::Prefs().GetString("FIRST_LAUNCH_DATE_KEY"), "yesterday");
    EXPECT_GT(Saves::Prefs().FirstLaunchDate.Value().ticks, 0);
}

}  // namespace
