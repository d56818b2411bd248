#pragma once
// One engine's sound: the voices it started, the listener they are heard from, and the record of what
// was played. Voices go to an output mixer: the open device's for a windowed engine, none for a headless
// one (tests give their own mixer and render it by hand). Whether a voice still plays is worked out from
// its clip's length on the engine's real-time clock, so it reads the same with and without an output.
// Main thread only; Audio.h and AudioSource.h are the front ends game code uses.

#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/fx/Audio.h"
#include "engine/fx/AudioMixer.h"

namespace engine {

class Engine;
class EngineObject;
class SceneObject;
class AudioListener;

class AudioSystem {
public:
    // The system of `engine`, made on first use; it lives as long as the engine.
    static AudioSystem& Of(Engine& engine);
    // The system if one was made, without making one.
    static AudioSystem* Find(Engine& engine);

    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    struct Sound {
        std::string_view clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool spatial = false;
        Vec3 position{0};
        SceneObject* follow = nullptr;  // a placed voice moves with this object while it lives
        float minDistance = Audio::kMinDistance;
        float maxDistance = Audio::kMaxDistance;
    };
    // Starts a voice and records it; 0 (logged once per name) for an unknown clip.
    VoiceId Play(const Sound& sound);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;

    // Replaces the output (null: none); a windowed engine otherwise uses the open device's mixer.
    void SetOutput(std::shared_ptr<AudioMixer> mixer);
    bool HasOutput() const { return Output() != nullptr; }

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    // The pose of the most recently enabled listener still enabled, if any.
    std::optional<ListenerPose> Listener() const;

    // A pitch in [lo, hi] from the system's own random source.
    float RandomPitch(float lo, float hi);

    const std::deque<PlayedSound>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    // Forgets ended voices and brings placed ones in line with the listener and their objects (every
    // frame, in the render phase).
    void Update();

private:
    struct Active {
        VoiceId id = 0;
        double endsAt = 0;  // real time; infinite for a loop
        bool spatial = false;
        Vec3 position{0};
        std::weak_ptr<EngineObject> follow;
        SceneObject* followed = nullptr;
        float volume = 1;
        float minDistance = 0;
        float maxDistance = 0;
        float gain = 0;
        float pan = 0;
    };
    std::shared_ptr<AudioMixer> Output() const;
    double Now() const;
    // Gain and pan of a voice heard from `listener` (not placed, or no listener: its volume, centred).
    static SpatialMix MixFor(const Active& voice, const std::optional<ListenerPose>& listener);

    Engine& engine_;
    const bool headless_;
    ScopedConnection phase_;
    std::shared_ptr<AudioMixer> output_;
    bool outputSet_ = false;
    std::vector<Active> active_;
    struct ListenerEntry {
        std::weak_ptr<EngineObject> keep;
        AudioListener* listener;
    };
    std::vector<ListenerEntry> listeners_;
    std::deque<PlayedSound> played_;
    std::set<std::string, std::less<>> warned_;
    std::minstd_rand random_{0x5EED};
};

}  // namespace engine
