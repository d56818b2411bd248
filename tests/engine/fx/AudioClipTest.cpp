// The built-in clips are fit to play: each has sound in it, stays under full scale, carries no DC and
// starts and ends at silence (no click). The library refuses empty clips and makes recipes on first use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/BuiltInClips.h"

namespace {

using engine::AudioClipLibrary;

// First checks that the listed names exist, then measures the samples of the whole built-in table,
// so a clip added to that table is held to the same limits without being listed here.
TEST(AudioClipTest, EveryBuiltInClipIsCleanAndAudible) {
    const char* wanted[] = {"explosion",
                            "cannon_shot",
                            "impact_stone",
                            "impact_wood",
                            "throw_whoosh",
                            "building_hit",
                            "building_collapse",
                            "titan_hurt",
                            "eat",
                            "coin",
                            "button_click",
                            "leaves",
                            "splash",
                            "arrow",
                            "spear"};
    AudioClipLibrary& library = AudioClipLibrary::Global();
    for (const char* name : wanted)
        EXPECT_TRUE(library.Has(name)) << name;

    for (const engine::BuiltInClip& builtIn : engine::BuiltInClips()) {
        const std::string name(builtIn.name);
        const auto clip = library.Find(name);
        // ASSERT rather than EXPECT, because the lines below dereference the clip and divide by
        // its sample count.
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_FALSE(clip->samples.empty()) << name;
        EXPECT_NEAR(clip->Seconds(), builtIn.seconds, 1e-3) << name;
        // Summed in double, so rounding over many thousands of samples does not blur the small DC
        // limit.
        double sum = 0, energy = 0;
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::fabs(s));
            sum += s;
            energy += static_cast<double>(s) * s;
        }
        const auto n = static_cast<double>(clip->samples.size());
        EXPECT_LT(peak, 0.95f) << name << ": too close to full scale";
        EXPECT_GT(peak, 0.3f) << name << ": too quiet";
        // Root mean square, the overall level. It catches a clip with one loud spike and near
        // silence elsewhere, which the peak test alone would accept.
        EXPECT_GT(std::sqrt(energy / n), 0.02) << name << ": hardly any sound";
        EXPECT_LT(std::fabs(sum / n), 0.005) << name << ": DC offset";
        // The first and last 2 ms rise from and fall to silence.
        const size_t edge = static_cast<size_t>(clip->sampleRate * 0.002);
        EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f) << name;
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f) << name;
        // The start must stay under a raised cosine going from 0 to 1. At 48000 samples a second
        // edge is 96, so sample 48 may reach about 0.5. The end is read backwards from the last
        // sample and held to a flat 0.05.
        for (size_t i = 1; i < edge; ++i) {
            const float rise = 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / edge);
            EXPECT_LE(std::fabs(clip->samples[i]), rise + 1e-3f) << name << " start";
            EXPECT_LT(std::fabs(clip->samples[clip->samples.size() - 1 - i]), 0.05f) << name << " end";
        }
    }
}

TEST(AudioClipTest, TheLibraryKnowsLengthsBeforeMakingAndRefusesEmptyClips) {
    engine::LogCapture logs;
    AudioClipLibrary library;
    int made = 0;
    // The counter shows when the recipe really runs: not on adding, nor when asking for the name
    // or length, but once on the first Find, after which the clip is kept.
    EXPECT_TRUE(library.AddRecipe("tone", 0.5, [&made](std::span<float> out, int) {
        ++made;
        std::fill(out.begin(), out.end(), 2.0f);  // out of range on purpose
    }));
    EXPECT_TRUE(library.Has("tone"));
    EXPECT_DOUBLE_EQ(library.Seconds("tone"), 0.5);
    EXPECT_EQ(made, 0);
    const auto tone = library.Find("tone");
    ASSERT_NE(tone, nullptr);
    // Half a second at 48000 samples a second.
    EXPECT_EQ(tone->samples.size(), 24000u);
    EXPECT_EQ(tone->samples.front(), 1.0f);  // clamped to full scale
    library.Find("tone");
    EXPECT_EQ(made, 1);

    EXPECT_FALSE(library.Add("", {0.1f}));
    EXPECT_FALSE(library.Add("empty", {}));
    // A recipe of zero length is turned down when added, before it could ever run.
    EXPECT_FALSE(library.AddRecipe("never", 0, [](std::span<float>, int) {}));
    EXPECT_EQ(library.Find("empty"), nullptr);
    EXPECT_DOUBLE_EQ(library.Seconds("empty"), 0);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "refused"));

    EXPECT_TRUE(library.Add("tone", std::vector<float>(4800, 0.1f)));  // a clip replaces the recipe
    // 4800 samples at 48000 a second last 0.1 s, so the length now comes from the new clip and not
    // from the recipe's 0.5.
    EXPECT_NEAR(library.Seconds("tone"), 0.1, 1e-9);
    // Replacing keeps a single entry, and the refused names have left none behind.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"tone"}));
}

}  // namespace
