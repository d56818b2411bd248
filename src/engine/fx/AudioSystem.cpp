/*
 * Keeps an engine's own list of voices and sends the mixer commands to match it. Play gives a
 * voice an id and an end time, records it, and starts it on the mixer if there is one. Update,
 * scheduled in the frame's audio step, drops ended voices and sends new gain and pan for placed
 * ones. Nothing is read back from the mixer: whether a voice still plays follows from this list
 * and the frame's time.
 */
#include "engine/fx/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioListener.h"
#include "engine/fx/AudioOutput.h"

namespace engine {

namespace {

// Changes smaller than this are not worth a command to the mixer.
constexpr float kAudibleChange = 1e-3f;

// The engine's locals hold the system, so it goes with its engine.
struct SystemSlot {
    std::unique_ptr<AudioSystem> system;
};
// Only the address matters: it is the key of this slot in the engine's locals.
const char kSystemKey = 0;

VoiceId NextVoiceId() {
    // Shared by every engine's system: two engines may play through the same device.
    static VoiceId next = 0;
    // After 4294967295 the counter wraps to 0, which means no voice, so that value is skipped.
    if (++next == 0)
        ++next;
    return next;
}

}  // namespace

AudioSystem& AudioSystem::Of(Engine& engine) {
    SystemSlot& slot = engine.Locals().Get<SystemSlot>(&kSystemKey);
    if (!slot.system)
        slot.system = std::make_unique<AudioSystem>(engine);
    return *slot.system;
}

AudioSystem* AudioSystem::Find(Engine& engine) {
    const SystemSlot* slot = engine.Locals().Find<SystemSlot>(&kSystemKey);
    return slot ? slot->system.get() : nullptr;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), headless_(engine.Headless()) {
    // The callback holds `this`, so the system must stay at one address: copying is deleted and Of
    // keeps it behind a pointer.
    phase_ = engine.Schedule(FrameStep::Audio, [this] { Update(); });
}

AudioSystem::~AudioSystem() {
    // The engine is being torn down (its locals go last): only the mixer is touched.
    if (std::shared_ptr<AudioMixer> mixer = Output()) {
        // The mixer is shared and may outlive the engine, where a loop would otherwise play on.
        for (const Active& voice : active_)
            mixer->Stop(voice.id);
    }
}

void AudioSystem::SetOutput(std::shared_ptr<AudioMixer> mixer) {
    output_ = std::move(mixer);
    // Tells a null output given on purpose from none given at all.
    outputSet_ = true;
}

std::shared_ptr<AudioMixer> AudioSystem::Output() const {
    if (outputSet_)
        return output_;
    // A headless engine is silent even when a device happens to be open in the same process.
    return headless_ ? nullptr : AudioOutput::Mixer();
}

double AudioSystem::Now() const {
    // The time of the frame, never the clock itself: reading a simulated clock would move it.
    return engine_.GetTime().realtimeSinceStartup;
}

VoiceId AudioSystem::Play(const Sound& sound) {
    AudioClipLibrary& library = AudioClipLibrary::Global();
    const double seconds = library.Seconds(sound.clip);
    // A length of 0 or less stands for an unknown clip. insert reports true only the first time,
    // so each name is logged once.
    if (seconds <= 0) {
        if (warned_.insert(std::string(sound.clip)).second)
            log::Warning("Audio: no clip named \"" + std::string(sound.clip) + "\"");
        return 0;
    }
    Active voice;
    voice.id = NextVoiceId();
    voice.spatial = sound.spatial;
    voice.position = sound.follow ? sound.follow->Position() : sound.position;
    if (sound.follow) {
        // The weak pointer tells whether the object is still there; the raw pointer beside it may
        // be used only after that check.
        voice.follow = sound.follow->weak_from_this();
        voice.followed = sound.follow;
    }
    voice.volume = std::isfinite(sound.volume) ? std::max(sound.volume, 0.0f) : 0.0f;
    voice.minDistance = sound.minDistance;
    voice.maxDistance = sound.maxDistance;
    const float pitch = std::isfinite(sound.pitch) && sound.pitch > 0 ? sound.pitch : 1.0f;
    // A higher pitch ends sooner: a 1 s clip at pitch 2 ends after 0.5 s. A loop has no end time
    // and leaves the list only through Stop.
    voice.endsAt = sound.loop ? std::numeric_limits<double>::infinity() : Now() + seconds / pitch;

    // Records the volume asked for, before distance changes it; beyond the limit the oldest record
    // goes.
    played_.push_back({std::string(sound.clip), sound.spatial ? std::optional(voice.position) : std::nullopt,
                       voice.volume});
    if (played_.size() > Audio::kPlayedLimit)
        played_.pop_front();

    if (std::shared_ptr<AudioMixer> mixer = Output()) {
        const SpatialMix mix = MixFor(voice, Listener());
        voice.gain = mix.gain;
        voice.pan = mix.pan;
        mixer->Start({voice.id, library.Find(sound.clip), mix.gain, mix.pan, pitch, sound.loop});
    }
    // Listed even without a mixer, so IsPlaying gives the same answer on a silent engine.
    active_.push_back(std::move(voice));
    return active_.back().id;
}

void AudioSystem::Stop(VoiceId id) {
    auto it = std::find_if(active_.begin(), active_.end(), [id](const Active& v) { return v.id == id; });
    if (it == active_.end())
        return;
    // Gone from the list at once, so IsPlaying turns false while the mixer is still fading the
    // voice out. An id not in the list sends no command.
    active_.erase(it);
    if (std::shared_ptr<AudioMixer> mixer = Output())
        mixer->Stop(id);
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    if (id == 0)
        return false;
    const double now = Now();
    return std::any_of(active_.begin(), active_.end(),
                       [&](const Active& v) { return v.id == id && now < v.endsAt; });
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing it first avoids a double entry and moves a listener enabled again to the end, where
    // Listener looks first.
    RemoveListener(listener);
    listeners_.push_back({listener.weak_from_this(), &listener});
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const ListenerEntry& e) { return e.listener == &listener; });
}

std::optional<ListenerPose> AudioSystem::Listener() const {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        const std::shared_ptr<EngineObject> alive = it->keep.lock();
        // The weak pointer is tested before the raw one is used, as a listener may have died
        // without leaving the list.
        if (!alive || alive->IsDestroyed() || !it->listener->IsActiveAndEnabled())
            continue;
        const SceneObject* object = it->listener->Object();
        return ListenerPose{object->Position(), object->Right()};
    }
    return std::nullopt;
}

float AudioSystem::RandomPitch(float lo, float hi) {
    // Written this way round so that equal bounds, swapped bounds and NaN all return `lo`; the
    // distribution needs ordered bounds.
    if (!(hi > lo))
        return lo;
    return std::uniform_real_distribution<float>(lo, hi)(random_);
}

SpatialMix AudioSystem::MixFor(const Active& voice, const std::optional<ListenerPose>& listener) {
    if (!voice.spatial || !listener)
        return {voice.volume, 0};
    SpatialMix mix = Spatialize(*listener, voice.position, voice.minDistance, voice.maxDistance);
    mix.gain *= voice.volume;
    return mix;
}

void AudioSystem::Update() {
    if (active_.empty())
        return;
    const double now = Now();
    // No Stop is sent for these: the mixer drops a voice by itself when its samples run out.
    std::erase_if(active_, [now](const Active& v) { return now >= v.endsAt; });
    const std::shared_ptr<AudioMixer> mixer = Output();
    // Comes after the clean-up, so the list is trimmed on a silent engine too.
    if (!mixer)
        return;
    const std::optional<ListenerPose> listener = Listener();
    for (Active& voice : active_) {
        if (!voice.spatial)
            continue;
        // Once the object is gone the voice stays at the last position it had.
        if (const std::shared_ptr<EngineObject> alive = voice.follow.lock(); alive && !alive->IsDestroyed())
            voice.position = voice.followed->Position();
        const SpatialMix mix = MixFor(voice, listener);
        // Compared with the values last sent, not those of the last frame, so slow drift adds up:
        // at 0.0004 a frame, the third frame differs by 0.0012 and is sent.
        if (std::fabs(mix.gain - voice.gain) < kAudibleChange &&
            std::fabs(mix.pan - voice.pan) < kAudibleChange)
            continue;
        voice.gain = mix.gain;
        voice.pan = mix.pan;
        mixer->Set(voice.id, mix.gain, mix.pan);
    }
}

}  // namespace engine
