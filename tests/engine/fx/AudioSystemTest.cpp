// An engine's sound: headless runs record what was played and mix nothing; placed sounds are heard by
// distance and side from the listener; sources play, loop, follow their object and stop with it; the
// master volume and the player's switch reach the output; the device opens on SDL's dummy driver and
// a missing driver leaves the game silent with one warning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioListener.h"
#include "engine/fx/AudioMixer.h"
#include "engine/fx/AudioOutput.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/AudioSystem.h"
#include "support/EngineFixture.h"

namespace {

using engine::Audio;
using engine::AudioMixer;
using engine::AudioSystem;
using engine::Vec3;

// A clip of one steady level, so what the mixer puts out is the voice's gain times 0.5.
constexpr float kLevel = 0.5f;
void AddSteadyClip(const char* name, double seconds) {
    engine::AudioClipLibrary::Global().Add(name,
                                           std::vector<float>(static_cast<size_t>(seconds * 48000), kLevel));
}

struct Output {
    float left = 0, right = 0;
};

// Renders long enough for every glide to settle and reads the last frame.
Output Settle(AudioMixer& mixer) {
    std::vector<float> block(4800 * 2);
    mixer.Render(block.data(), 4800, 1);
    return {block[block.size() - 2], block.back()};
}

class AudioSystemTest : public testing_support::EngineTest {
protected:
    AudioSystemTest() {
        AddSteadyClip("steady", 2.0);
        mixer_ = std::make_shared<AudioMixer>();
        listener_ = Make("Listener");
        listener_->AddComponent<engine::AudioListener>();
    }
    void Hear() { AudioSystem::Of(Eng()).SetOutput(mixer_); }

    std::shared_ptr<AudioMixer> mixer_;
    engine::SceneObject* listener_ = nullptr;
};

TEST_F(AudioSystemTest, HeadlessRunsRecordWhatWasPlayedAndMixNothing) {
    EXPECT_FALSE(AudioSystem::Of(Eng()).HasOutput());
    Audio::PlayAt("impact_stone", {1, 2, 3}, 0.5f);
    Audio::Play("coin");
    Audio::PlayAt("no_such_clip", {0, 0, 0});
    Audio::PlayAt("no_such_clip", {0, 0, 0});
    Step();
    EXPECT_EQ(Audio::PlayedClips(), (std::vector<std::string>{"impact_stone", "coin"}));
    const auto played = Audio::Played();
    ASSERT_EQ(played.size(), 2u);
    ASSERT_TRUE(played[0].position.has_value());
    EXPECT_EQ(*played[0].position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_FALSE(played[1].position.has_value());
    EXPECT_EQ(Audio::CountPlayed("coin"), 1u);
    EXPECT_EQ(logs_.Count(engine::LogLevel::Warning), 1u);  // the unknown clip, once
    {
        engine::Engine other;  // another engine keeps its own record
        EXPECT_TRUE(Audio::PlayedClips().empty());
        Audio::Play("eat");
        EXPECT_EQ(Audio::PlayedClips(), (std::vector<std::string>{"eat"}));
    }
    EXPECT_EQ(Audio::PlayedClips(), (std::vector<std::string>{"impact_stone", "coin"}));
    Audio::ClearPlayed();
    EXPECT_TRUE(Audio::PlayedClips().empty());

    for (size_t i = 0; i < Audio::kPlayedLimit + 5; ++i)
        Audio::Play(i % 2 ? "coin" : "eat");
    EXPECT_EQ(Audio::PlayedClips().size(), Audio::kPlayedLimit);
    EXPECT_EQ(Audio::PlayedClips().back(), "eat");
}

TEST(AudioSpatialTest, LoudnessFallsWithDistanceAndPanFollowsTheSide) {
    const engine::ListenerPose listener{{0, 0, 0}, {1, 0, 0}};
    const struct {
        Vec3 source;
        float gain, pan;
    } table[] = {
        {{0, 0, 0}, 1, 0},           // at the listener
        {{0, 0, 10}, 1, 0},          // inside the near distance
        {{0, 0, 40}, 0.4f, 0},       // (20/40 - 20/120) / (1 - 20/120)
        {{30, 0, 0}, 0.6f, 0.6f},    // to the right
        {{-30, 0, 0}, 0.6f, -0.6f},  // to the left
        {{0, 0, 120}, 0, 0},         // at the far distance
        {{0, 500, 0}, 0, 0},
    };
    for (const auto& row : table) {
        const engine::SpatialMix mix = engine::Spatialize(listener, row.source, 20, 120);
        EXPECT_NEAR(mix.gain, row.gain, 1e-5f) << row.source.x << "," << row.source.z;
        EXPECT_NEAR(mix.pan, row.pan, 1e-5f) << row.source.x << "," << row.source.z;
    }
    EXPECT_FLOAT_EQ(engine::Spatialize(listener, {0, 0, 30}, 50, 10).gain, 1);  // far below near: near wins
    EXPECT_FLOAT_EQ(engine::Spatialize(listener, {0, 0, 60}, 50, 10).gain, 0);
}

TEST_F(AudioSystemTest, PlacedSoundsAreHeardByDistanceFromTheListener) {
    Hear();
    Audio::PlayAt("steady", {0, 0, 10});  // full loudness
    const Output near = Settle(*mixer_);
    EXPECT_NEAR(near.left, kLevel, 1e-3f);
    mixer_->StopAll();
    Settle(*mixer_);

    Audio::PlayAt("steady", {0, 0, 40});
    const Output far = Settle(*mixer_);
    EXPECT_NEAR(far.left, 0.4f * kLevel, 1e-3f);
    EXPECT_NEAR(far.left, far.right, 1e-5f);
    mixer_->StopAll();
    Settle(*mixer_);

    // The listener turns away: the sound now comes from its left, and the voice follows within a frame.
    Audio::PlayAt("steady", {0, 0, 40});
    listener_->SetRotation(glm::angleAxis(glm::radians(90.0f), engine::math::kUp));
    Step();
    const Output turned = Settle(*mixer_);
    EXPECT_GT(turned.left, turned.right * 2);

    Audio::Play("steady", 0.5f);  // not placed: centred, at its volume
    EXPECT_NEAR(Settle(*mixer_).left - turned.left, 0.5f * kLevel, 1e-3f);
}

TEST_F(AudioSystemTest, ASourcePlaysLoopsFollowsItsObjectAndStopsWithIt) {
    AddSteadyClip("short", 0.25);
    Hear();
    engine::SceneObject* object = Make("Bell");
    object->SetActive(false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->_clip = "short";
    source->_playOnEnable = true;
    object->SetPosition({0, 0, 10});
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Audio::PlayedClips(), (std::vector<std::string>{"short"}));
    StepSeconds(0.3);
    EXPECT_FALSE(source->IsPlaying());  // the clip has ended
    for (int i = 0; i < 3; ++i)
        Settle(*mixer_);  // the test's mixer plays it out too
    EXPECT_EQ(mixer_->VoiceCount(), 0u);

    source->_loop = true;
    source->_clip = "steady";
    source->Play();
    StepSeconds(3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(Settle(*mixer_).left, kLevel, 1e-3f);
    object->SetPosition({0, 0, 40});  // moves away: quieter from the next frame
    Step();
    EXPECT_NEAR(Settle(*mixer_).left, 0.4f * kLevel, 1e-3f);

    source->PlayOneShot("short", 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    object->SetActive(false);  // disabling stops everything it plays
    EXPECT_FALSE(source->IsPlaying());
    Settle(*mixer_);
    EXPECT_EQ(mixer_->VoiceCount(), 0u);

    // Destroyed while playing: the voice ends too.
    object->SetActive(true);
    source->Play();
    engine::Destroy(object);
    Step();
    Settle(*mixer_);
    EXPECT_EQ(mixer_->VoiceCount(), 0u);
}

TEST(AudioOutputTest, TheListenerVolumeAndTheOutputVolumeBothReachTheMix) {
    const struct {
        float listener, output, gain;
    } table[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}, {1, 0.5f, 0.5f}, {0.5f, 0.5f, 0.25f}, {7, -3, 0}};
    for (const auto& row : table) {
        engine::AudioListener::SetVolume(row.listener);
        engine::AudioOutput::SetVolume(row.output);
        EXPECT_FLOAT_EQ(engine::AudioOutput::Gain(), row.gain) << row.listener << " x " << row.output;
    }
    engine::AudioOutput::SetVolume(NAN);  // ignored
    EXPECT_FLOAT_EQ(engine::AudioOutput::Volume(), 0);

    // The player's switch off: what the device puts out is silence.
    engine::AudioListener::SetVolume(0);
    engine::AudioOutput::SetVolume(1);
    AudioMixer mixer;
    mixer.Start({1, engine::AudioClipLibrary::Global().Find("explosion"), 1, 0});
    std::vector<float> block(2048 * 2);
    mixer.Render(block.data(), 2048, engine::AudioOutput::Gain());
    EXPECT_EQ(*std::max_element(block.begin(), block.end()), 0.0f);
    engine::AudioListener::SetVolume(1);
}

TEST(AudioOutputTest, TheDeviceOpensOnTheDummyDriverAndWindowedEnginesPlayThroughIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture logs;
    ASSERT_TRUE(engine::AudioOutput::Open());
    EXPECT_TRUE(engine::AudioOutput::IsOpen());
    EXPECT_NE(engine::AudioOutput::Mixer(), nullptr);
    engine::AudioOutput::SetPaused(true);
    engine::AudioOutput::SetPaused(false);
    {
        engine::EngineOptions windowed;
        windowed.headless = false;
        engine::Engine engine(std::move(windowed));
        EXPECT_TRUE(AudioSystem::Of(engine).HasOutput());
        Audio::Play("explosion");
        engine.RunFrames(3);
        EXPECT_EQ(Audio::CountPlayed("explosion"), 1u);
    }
    {
        engine::Engine headless;  // silent even with a device open
        EXPECT_FALSE(AudioSystem::Of(headless).HasOutput());
    }
    engine::AudioOutput::Close();
    EXPECT_FALSE(engine::AudioOutput::IsOpen());
    EXPECT_EQ(engine::AudioOutput::Mixer(), nullptr);
    EXPECT_TRUE(logs.Contains("Audio: playing through dummy"));
}

TEST(AudioOutputTest, NoDeviceIsLoggedOnceAndEverythingStaysHarmless) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::LogCapture logs;
    EXPECT_FALSE(engine::AudioOutput::Open());
    EXPECT_FALSE(engine::AudioOutput::Open());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.Contains("the game goes on without sound"));
    EXPECT_EQ(engine::AudioOutput::Mixer(), nullptr);
    engine::AudioOutput::SetPaused(true);
    engine::AudioOutput::Close();
    engine::AudioOutput::Close();
    EXPECT_FALSE(engine::AudioOutput::IsOpen());
}

}  // namespace
