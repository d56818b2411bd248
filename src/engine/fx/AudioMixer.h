#pragma once
// The mixer: voices (a clip playing at a gain, a pan and a pitch) summed into interleaved stereo float
// frames. Two threads meet here and nothing else: the game thread queues commands (start, change, stop)
// into a lock-free single-producer queue; the audio thread takes them at the start of each Render and
// owns the voices, so neither ever waits for the other. Render allocates nothing.
//
// Changes of gain and pan, stops and the master gain glide over a few milliseconds, so nothing clicks.
// At most `voiceLimit` voices sound at once: a new voice takes the place of the quietest one (the oldest
// among equals), or is not started when it would be quieter than every voice playing. The sum passes a
// soft limiter, so many loud voices never clip.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct AudioClip;

using VoiceId = uint32_t;  // 0 is no voice

struct VoiceStart {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;   // >= 0, before the master gain
    float pan = 0;    // -1 left .. 1 right; 0 plays the clip at its own level on both sides
    float pitch = 1;  // playback speed (0.25 .. 4)
    bool loop = false;
};

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr size_t kDefaultVoiceLimit = 24;
    static constexpr size_t kQueueCapacity = 512;

    explicit AudioMixer(int sampleRate = 48000, size_t voiceLimit = kDefaultVoiceLimit);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int SampleRate() const { return sampleRate_; }
    size_t VoiceLimit() const { return voiceLimit_; }

    // ---- game thread: each queues one command; false when the queue is full (the command is lost) ----
    bool Start(VoiceStart start);
    bool Set(VoiceId id, float gain, float pan);
    bool Stop(VoiceId id);
    bool StopAll();

    // ---- audio thread ----
    // Writes `frames` interleaved stereo frames: the voices' sum times `masterGain`, limited to [-1, 1].
    void Render(float* out, size_t frames, float masterGain);
    // Voices sounding after the last Render, those fading out included.
    size_t VoiceCount() const { return voices_.size(); }

private:
    enum class CommandKind : uint8_t { Start, Set, Stop, StopAll };
    struct Command {
        CommandKind kind = CommandKind::Stop;
        VoiceStart start;
    };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        double step = 1;
        bool loop = false;
        bool releasing = false;
        uint64_t order = 0;
        float targetLeft = 0, targetRight = 0;
        float left = 0, right = 0;
        float Loudness() const { return targetLeft > targetRight ? targetLeft : targetRight; }
    };

    bool Push(Command command);
    void ApplyCommands();
    void StartVoice(VoiceStart& start);
    Voice* FindVoice(VoiceId id);
    void RemoveVoice(size_t index);
    // True while the voice has samples left.
    bool MixVoice(Voice& voice, float* out, size_t frames);

    const int sampleRate_;
    const size_t voiceLimit_;
    const float glide_;    // per-sample approach of gains to their targets
    const float release_;  // per-sample approach to silence of a stopped voice

    // The queue: the game thread writes slots and publishes `tail_`; the audio thread empties slots and
    // publishes `head_`. A slot is written only while it is empty, so no shared pointer is ever freed by
    // the game thread while the audio thread reads it.
    std::vector<Command> queue_;
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_{0};

    // Audio-thread state.
    std::vector<Voice> voices_;  // capacity fixed at construction
    uint64_t nextOrder_ = 0;
    float master_ = 0;
    bool masterSet_ = false;
};

// Equal-power pan, scaled so a centred voice keeps its level on each side.
float PanLeft(float pan);
float PanRight(float pan);

}  // namespace engine
