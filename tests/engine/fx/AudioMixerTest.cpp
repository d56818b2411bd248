// The mixer on buffers: voices sum, pan and end; the voice limit drops the quietest; the master gain
// and stops glide instead of clicking, and a gain of 0 is true silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioMixer.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::VoiceStart;

constexpr int kRate = 48000;

std::shared_ptr<const AudioClip> Constant(float level, size_t frames, int sampleRate = kRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->sampleRate = sampleRate;
    clip->samples.assign(frames, level);
    return clip;
}

struct Block {
    std::vector<float> samples;
    float Left(size_t frame) const { return samples[2 * frame]; }
    float Right(size_t frame) const { return samples[2 * frame + 1]; }
    float Peak() const {
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

Block Render(AudioMixer& mixer, size_t frames, float master = 1) {
    Block block{std::vector<float>(frames * AudioMixer::kChannels)};
    mixer.Render(block.samples.data(), frames, master);
    return block;
}

TEST(AudioMixerTest, VoicesSumAndPan) {
    AudioMixer mixer(kRate);
    mixer.Start({1, Constant(0.25f, 1000), 1, 0});
    mixer.Start({2, Constant(0.1f, 1000), 2, 0});
    Block both = Render(mixer, 64);
    EXPECT_NEAR(both.Left(10), 0.45f, 1e-5f);  // 0.25 + 2 x 0.1, a centred voice at its own level
    EXPECT_NEAR(both.Right(10), 0.45f, 1e-5f);

    AudioMixer panned(kRate);
    panned.Start({1, Constant(0.3f, 1000), 1, -1});
    Block left = Render(panned, 64);
    EXPECT_GT(left.Left(10), 0.4f);
    EXPECT_NEAR(left.Right(10), 0, 1e-6f);
    EXPECT_NEAR(
        engine::PanLeft(0.5f) * engine::PanLeft(0.5f) + engine::PanRight(0.5f) * engine::PanRight(0.5f), 2,
        1e-5f);  // equal power across the pan
}

TEST(AudioMixerTest, AClipEndingFreesItsVoiceAndALoopGoesOn) {
    AudioMixer mixer(kRate);
    mixer.Start({1, Constant(0.5f, 100), 1, 0});
    mixer.Start({2, Constant(0.5f, 100), 1, 0, 1, true});
    Block first = Render(mixer, 80);
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    Block second = Render(mixer, 80);
    EXPECT_EQ(mixer.VoiceCount(), 1u);  // the one-shot ended after 100 frames
    EXPECT_NEAR(second.Left(0), 1.0f * 0.9f + 0.1f * std::tanh(0.1f / 0.1f), 1e-4f);  // both, limited
    EXPECT_NEAR(second.Left(79), 0.5f, 1e-5f);  // the loop alone, wrapped round
}

TEST(AudioMixerTest, PitchChangesTheLength) {
    const struct {
        float pitch;
        size_t framesToEnd;
    } table[] = {{1, 480}, {2, 240}, {0.5f, 960}};
    for (const auto& row : table) {
        AudioMixer mixer(kRate);
        mixer.Start({1, Constant(0.2f, 480), 1, 0, row.pitch});
        Render(mixer, row.framesToEnd - 2);
        EXPECT_EQ(mixer.VoiceCount(), 1u) << row.pitch;
        Render(mixer, 4);
        EXPECT_EQ(mixer.VoiceCount(), 0u) << row.pitch;
    }
    AudioMixer resampled(kRate);
    resampled.Start({1, Constant(0.2f, 240, kRate / 2), 1, 0});  // a 24 kHz clip lasts as long at 48 kHz
    Render(resampled, 470);
    EXPECT_EQ(resampled.VoiceCount(), 1u);
    Render(resampled, 20);
    EXPECT_EQ(resampled.VoiceCount(), 0u);
}

TEST(AudioMixerTest, TheVoiceLimitDropsTheQuietestOrRefusesAQuieterOne) {
    AudioMixer mixer(kRate, 3);
    mixer.Start({1, Constant(0.1f, 10000), 0.5f, 0});
    mixer.Start({2, Constant(0.1f, 10000), 0.2f, 0});  // the quietest
    mixer.Start({3, Constant(0.1f, 10000), 0.8f, 0});
    mixer.Start({4, Constant(0.1f, 10000), 0.1f, 0});  // quieter than all three: never starts
    Render(mixer, 16);
    EXPECT_EQ(mixer.VoiceCount(), 3u);
    mixer.Start({5, Constant(0.1f, 10000), 0.6f, 0});  // takes the place of voice 2
    Render(mixer, 2000);
    EXPECT_EQ(mixer.VoiceCount(), 3u);
    const Block sum = Render(mixer, 16);
    EXPECT_NEAR(sum.Left(8), 0.1f * (0.5f + 0.8f + 0.6f), 1e-4f);

    // Among equally loud voices the oldest goes.
    AudioMixer equal(kRate, 2);
    equal.Start({1, Constant(0.1f, 10000), 1, 0});
    equal.Start({2, Constant(0.2f, 10000), 1, 0});
    equal.Start({3, Constant(0.4f, 10000), 1, 0});
    Render(equal, 2000);
    EXPECT_NEAR(Render(equal, 16).Left(8), 0.6f, 1e-4f);
}

TEST(AudioMixerTest, StopsAndGainChangesGlideWithoutClicks) {
    AudioMixer mixer(kRate);
    mixer.Start({7, Constant(0.5f, 48000), 1, 0});
    Render(mixer, 64);
    mixer.Stop(7);
    const Block fading = Render(mixer, 4800);
    // No step larger than a few percent of the level from one frame to the next.
    float largestStep = std::fabs(fading.Left(0) - 0.5f);
    for (size_t f = 1; f < 4800; ++f)
        largestStep = std::max(largestStep, std::fabs(fading.Left(f) - fading.Left(f - 1)));
    EXPECT_LT(largestStep, 0.01f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);

    AudioMixer changing(kRate);
    changing.Start({3, Constant(0.5f, 48000), 1, 0});
    Render(changing, 64);
    changing.Set(3, 0.2f, 0);
    const Block lower = Render(changing, 4800);
    EXPECT_GT(lower.Left(0), 0.49f);
    EXPECT_NEAR(lower.Left(4799), 0.1f, 1e-4f);
    changing.Set(99, 1, 0);  // an ended or unknown voice is no fault
    changing.Stop(99);
    Render(changing, 8);
    EXPECT_EQ(changing.VoiceCount(), 1u);
}

TEST(AudioMixerTest, MasterGainZeroIsSilence) {
    AudioMixer muted(kRate);
    muted.Start({1, Constant(0.5f, 4800), 1, 0});
    EXPECT_EQ(Render(muted, 256, 0).Peak(), 0.0f);

    AudioMixer switched(kRate);
    switched.Start({1, Constant(0.5f, 48000), 1, 0});
    EXPECT_NEAR(Render(switched, 256, 1).Left(100), 0.5f, 1e-5f);
    const Block turningOff = Render(switched, 4800, 0);
    EXPECT_GT(turningOff.Left(0), 0.45f);  // glides down rather than clicking
    EXPECT_EQ(Render(switched, 256, 0).Peak(), 0.0f);
    EXPECT_NEAR(Render(switched, 4800, 0.5f).Left(4799), 0.25f, 1e-4f);
}

TEST(AudioMixerTest, TheSumIsLimitedBelowFullScale) {
    AudioMixer mixer(kRate);
    for (engine::VoiceId id = 1; id <= 12; ++id)
        mixer.Start({id, Constant(0.9f, 1000), 1, 0});
    const Block loud = Render(mixer, 256);
    EXPECT_LE(loud.Peak(), 1.0f);
    EXPECT_GT(loud.Peak(), 0.95f);
}

TEST(AudioMixerTest, BadInputIsRefusedOrMadeHarmless) {
    AudioMixer mixer(kRate);
    EXPECT_FALSE(mixer.Start({1, nullptr, 1, 0}));
    EXPECT_FALSE(mixer.Start({2, Constant(0.5f, 0), 1, 0}));
    EXPECT_TRUE(mixer.Start({3, Constant(0.5f, 100), NAN, NAN, NAN}));
    EXPECT_EQ(Render(mixer, 64, NAN).Peak(), 0.0f);

    // A full queue refuses further commands until the audio thread takes them.
    AudioMixer flooded(kRate);
    size_t accepted = 0;
    while (flooded.Stop(1) && accepted < 10 * AudioMixer::kQueueCapacity)
        ++accepted;
    EXPECT_EQ(accepted, AudioMixer::kQueueCapacity);
    Render(flooded, 8);
    EXPECT_TRUE(flooded.Stop(1));
}

}  // namespace
