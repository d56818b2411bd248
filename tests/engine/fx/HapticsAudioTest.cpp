// Haptic impacts are journaled in order whether or not a device plays them; the master volume is kept
// and clamped without an audio device.
#include <gtest/gtest.h>

#include "engine/fx/AudioListener.h"
#include "engine/fx/Haptics.h"

namespace {

using engine::Haptics;
using engine::HapticStyle;

// Checks the haptics journal and the master volume through static calls, with no engine fixture.
// Both are state shared by the whole process, so the tests that read the journal clear it first,
// and the volume test puts the volume back to 1 when it is done.
TEST(HapticsTest, ImpactsAreJournaledInOrder) {
    Haptics::ClearJournal();
    Haptics::Impact(HapticStyle::HeavyImpact);
    Haptics::Impact(HapticStyle::MediumImpact);
    Haptics::Impact(HapticStyle::MediumImpact);
    EXPECT_EQ(Haptics::Journal(),
              (std::vector<HapticStyle>{HapticStyle::HeavyImpact, HapticStyle::MediumImpact,
                                        HapticStyle::MediumImpact}));
    Haptics::ClearJournal();
    EXPECT_TRUE(Haptics::Journal().empty());
}

TEST(HapticsTest, OpeningWithoutADeviceIsHarmless) {
    Haptics::Open();  // none here; either way impacts still work
    Haptics::ClearJournal();
    Haptics::Impact(HapticStyle::HeavyImpact);
    EXPECT_EQ(Haptics::Journal().size(), 1u);
    Haptics::Close();
    // A second Close must do no harm, so shutdown code need not track whether it has already run.
    Haptics::Close();
    EXPECT_FALSE(Haptics::HasDevice());
}

TEST(HapticsTest, JournalKeepsTheNewestWhenFull) {
    Haptics::ClearJournal();
    for (size_t i = 0; i < Haptics::kJournalLimit; ++i)
        Haptics::Impact(HapticStyle::MediumImpact);
    // The journal is already at its limit, so this impact must push out the oldest entry: the size
    // stays the same and the heavy impact is last.
    Haptics::Impact(HapticStyle::HeavyImpact);
    const auto journal = Haptics::Journal();
    EXPECT_EQ(journal.size(), Haptics::kJournalLimit);
    EXPECT_EQ(journal.back(), HapticStyle::HeavyImpact);
    Haptics::ClearJournal();
}

TEST(HapticsTest, StylesHaveNames) {
    EXPECT_EQ(engine::HapticStyleName(HapticStyle::MediumImpact), "MediumImpact");
    EXPECT_EQ(engine::HapticStyleName(HapticStyle::HeavyImpact), "HeavyImpact");
}

TEST(AudioTest, MasterVolumeIsClampedAndKeptWithoutADevice) {
    // Values outside 0 to 1 are stored at the nearer bound, so -3 reads back as 0 and 7 as 1.
    const struct { float set, read; } table[] = {{0, 0}, {1, 1}, {0.25f, 0.25f}, {-3, 0}, {7, 1}};
    for (const auto& row : table) {
        engine::AudioListener::SetVolume(row.set);
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), row.read) << row.set;
    }
    // Later tests in the same process would otherwise inherit the last row's volume.
    engine::AudioListener::SetVolume(1);
}

}  // namespace
