/*
 * Turns queued commands into mixed stereo sound. The command methods pack their arguments into a
 * Command and Push it into a ring; Render drains the ring into the voice list, adds each voice
 * into a zeroed buffer, then applies the master gain and the limiter. The voice list belongs to
 * the Render side alone, so a command method can tell its caller only whether the command was
 * queued. A voice leaves the list when its samples run out, when its fade ends, or when room is
 * needed for a new one.
 */
#include "engine/fx/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/fx/AudioClip.h"

namespace engine {

namespace {

// Time constants of the glides, seconds.
constexpr float kGlideSeconds = 0.005f;
constexpr float kReleaseSeconds = 0.004f;
// A stopped voice is gone once both sides are this quiet (about -80 dB).
constexpr float kSilent = 1e-4f;
// Below this level the sum passes unchanged; above it, it bends smoothly towards full scale.
constexpr float kLimiterKnee = 0.9f;

// The share of the remaining distance covered per sample, so that about 63% is covered after
// `seconds`. At 48000 Hz, 0.005 s is 240 samples, which gives about 0.0042.
float Approach(float seconds, int sampleRate) {
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)));
}

float Limit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kLimiterKnee)
        return x;
    const float headroom = 1.0f - kLimiterKnee;
    // tanh has slope 1 at zero, so the curve leaves the knee without a kink, and it levels off at
    // 1: an input of 1.0 gives 0.9 + 0.1 * tanh(1), about 0.976.
    const float bent = kLimiterKnee + headroom * std::tanh((magnitude - kLimiterKnee) / headroom);
    return std::copysign(bent, x);
}

float CleanGain(float gain) {
    return std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
}

float CleanPan(float pan) {
    return std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

// The angle runs from 0 to a quarter turn, so the squares of the two sides add up to 2 at every
// pan: the centre gives 1 and 1, hard left about 1.414 and 0.
float PanLeft(float pan) {
    return std::numbers::sqrt2_v<float> * std::cos((CleanPan(pan) + 1) * std::numbers::pi_v<float> / 4);
}

float PanRight(float pan) {
    return std::numbers::sqrt2_v<float> * std::sin((CleanPan(pan) + 1) * std::numbers::pi_v<float> / 4);
}

AudioMixer::AudioMixer(int sampleRate, size_t voiceLimit)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000),
      voiceLimit_(std::max<size_t>(voiceLimit, 1)),
      glide_(Approach(kGlideSeconds, sampleRate_)),
      release_(Approach(kReleaseSeconds, sampleRate_)),
      queue_(kQueueCapacity) {
    // Room for every voice playing plus as many fading out, so Render never allocates.
    voices_.reserve(voiceLimit_ * 2);
}

AudioMixer::~AudioMixer() = default;

bool AudioMixer::Push(Command command) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    // Both indices only count up and are reduced on use, so their difference is the number of
    // commands waiting. The acquire pairs with the release in ApplyCommands: a slot counted as
    // free has already been emptied.
    if (tail - head_.load(std::memory_order_acquire) >= kQueueCapacity)
        return false;
    queue_[tail % kQueueCapacity] = std::move(command);
    // Published after the slot is written, so the audio thread cannot see the index before the
    // command.
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

bool AudioMixer::Start(VoiceStart start) {
    // A voice needs at least one sample: MixVoice wraps a loop by the clip's length, which must
    // not be 0.
    if (!start.clip || start.clip->samples.empty())
        return false;
    return Push({CommandKind::Start, std::move(start)});
}

bool AudioMixer::Set(VoiceId id, float gain, float pan) {
    Command command{CommandKind::Set, {}};
    command.start.id = id;
    command.start.gain = gain;
    command.start.pan = pan;
    return Push(std::move(command));
}

bool AudioMixer::Stop(VoiceId id) {
    Command command{CommandKind::Stop, {}};
    command.start.id = id;
    return Push(std::move(command));
}

bool AudioMixer::StopAll() {
    return Push({CommandKind::StopAll, {}});
}

void AudioMixer::ApplyCommands() {
    // Read once: commands pushed while this loop runs wait for the next Render.
    const size_t tail = tail_.load(std::memory_order_acquire);
    size_t head = head_.load(std::memory_order_relaxed);
    for (; head != tail; ++head) {
        Command command = std::move(queue_[head % kQueueCapacity]);
        queue_[head % kQueueCapacity].start.clip.reset();
        switch (command.kind) {
            case CommandKind::Start:
                StartVoice(command.start);
                break;
            case CommandKind::Set:
                // A change for a voice that has already ended finds nothing and is dropped, and a
                // voice fading out is never brought back.
                if (Voice* v = FindVoice(command.start.id); v && !v->releasing) {
                    const float gain = CleanGain(command.start.gain);
                    v->targetLeft = gain * PanLeft(command.start.pan);
                    v->targetRight = gain * PanRight(command.start.pan);
                }
                break;
            case CommandKind::Stop:
                if (Voice* v = FindVoice(command.start.id))
                    v->releasing = true;
                break;
            case CommandKind::StopAll:
                for (Voice& v : voices_)
                    v.releasing = true;
                break;
        }
        // Whatever the command held goes here, on this thread, before the slot is handed back.
        command.start.clip.reset();
    }
    head_.store(head, std::memory_order_release);
}

void AudioMixer::StartVoice(VoiceStart& start) {
    Voice voice;
    voice.id = start.id;
    voice.loop = start.loop;
    const float gain = CleanGain(start.gain);
    // The gains begin at their targets, so the clip's first samples are not faded in.
    voice.targetLeft = voice.left = gain * PanLeft(start.pan);
    voice.targetRight = voice.right = gain * PanRight(start.pan);
    const float pitch = std::isfinite(start.pitch) ? std::clamp(start.pitch, 0.25f, 4.0f) : 1.0f;
    // Clip samples per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz mixer moves on by
    // 0.5.
    voice.step = static_cast<double>(pitch) * start.clip->sampleRate / sampleRate_;

    // Voices fading out do not count towards the limit; the reserved second half of the list is
    // for them.
    const auto playing = static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.releasing; }));
    if (playing >= voiceLimit_) {
        Voice* quietest = nullptr;
        for (Voice& v : voices_) {
            if (v.releasing)
                continue;
            if (!quietest || v.Loudness() < quietest->Loudness() ||
                (v.Loudness() == quietest->Loudness() && v.order < quietest->order))
                quietest = &v;
        }
        // Only a strictly quieter newcomer is refused. On a tie it gets in and the older voice
        // fades out.
        if (quietest && voice.Loudness() < quietest->Loudness())
            return;
        if (quietest)
            quietest->releasing = true;
    }
    // Growing the vector would allocate on the audio thread.
    if (voices_.size() == voices_.capacity()) {
        // Full of voices fading out: the faintest of them goes at once.
        size_t faintest = 0;
        // Compares the gains reached so far, whereas Loudness looks at the targets, which a fading
        // voice still keeps.
        for (size_t i = 1; i < voices_.size(); ++i) {
            if (std::max(voices_[i].left, voices_[i].right) <
                std::max(voices_[faintest].left, voices_[faintest].right))
                faintest = i;
        }
        RemoveVoice(faintest);
    }
    voice.clip = std::move(start.clip);
    voice.order = nextOrder_++;
    voices_.push_back(std::move(voice));
}

AudioMixer::Voice* AudioMixer::FindVoice(VoiceId id) {
    // A voice started with id 0 plays, but Set and Stop cannot reach it.
    if (id == 0)
        return nullptr;
    for (Voice& v : voices_) {
        if (v.id == id)
            return &v;
    }
    return nullptr;
}

// Fills the gap with the last voice, so the list keeps no order; age is kept in each voice's
// `order`.
void AudioMixer::RemoveVoice(size_t index) {
    if (index + 1 != voices_.size())
        voices_[index] = std::move(voices_.back());
    voices_.pop_back();
}

// Adds to `out` without clearing it. A false result tells Render to remove the voice.
bool AudioMixer::MixVoice(Voice& voice, float* out, size_t frames) {
    const std::vector<float>& samples = voice.clip->samples;
    const size_t n = samples.size();
    const double length = static_cast<double>(n);
    const float rate = voice.releasing ? release_ : glide_;
    const float targetLeft = voice.releasing ? 0.0f : voice.targetLeft;
    const float targetRight = voice.releasing ? 0.0f : voice.targetRight;
    for (size_t f = 0; f < frames; ++f) {
        if (voice.position >= length) {
            if (!voice.loop)
                return false;
            // Keeps the overshoot so the loop stays in time: with 4 samples and a step of 1.5,
            // positions run 0, 1.5, 3, then 4.5 becomes 0.5.
            voice.position = std::fmod(voice.position, length);
        }
        const auto i = static_cast<size_t>(voice.position);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(i));
        const float a = samples[i];
        // Past the last sample a loop blends into its first one, and a single play blends towards
        // silence.
        const float b = i + 1 < n ? samples[i + 1] : (voice.loop ? samples[0] : 0.0f);
        const float x = a + (b - a) * frac;
        voice.left += (targetLeft - voice.left) * rate;
        voice.right += (targetRight - voice.right) * rate;
        out[2 * f] += x * voice.left;
        out[2 * f + 1] += x * voice.right;
        voice.position += voice.step;
        if (voice.releasing && voice.left < kSilent && voice.right < kSilent)
            return false;
    }
    return true;
}

void AudioMixer::Render(float* out, size_t frames, float masterGain) {
    ApplyCommands();
    std::memset(out, 0, frames * kChannels * sizeof(float));
    // After a removal the index stays, because another voice may now sit there.
    for (size_t i = 0; i < voices_.size();) {
        if (MixVoice(voices_[i], out, frames))
            ++i;
        else
            RemoveVoice(i);
    }
    const float target = CleanGain(masterGain);
    // The first Render takes the master gain as it is; gliding up from 0 would fade in the first
    // sounds.
    if (!masterSet_) {
        master_ = target;
        masterSet_ = true;
    }
    for (size_t f = 0; f < frames; ++f) {
        master_ += (target - master_) * glide_;
        if (std::fabs(target - master_) < kSilent * 0.01f)
            master_ = target;  // so a volume of 0 ends in true silence
        out[2 * f] = Limit(out[2 * f] * master_);
        out[2 * f + 1] = Limit(out[2 * f + 1] * master_);
    }
}

}  // namespace engine
