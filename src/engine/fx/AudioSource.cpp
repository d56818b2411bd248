/*
 * Hands an object's sound settings to its engine's AudioSystem and remembers the voice ids it gets
 * back. The main clip has one id and the one-shots a list, so Stop and IsPlaying can reach both.
 * Ids of ended voices may stay behind until the next play or stop; asking about them just gives
 * false.
 */
#include "engine/fx/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/AudioSystem.h"

namespace engine {

void AudioSource::Fields(FieldVisitor& f) {
    f.Field("clip", _clip);
    f.Field("volume", _volume);
    f.Field("pitchMin", _pitchMin);
    f.Field("pitchMax", _pitchMax);
    f.Field("playOnEnable", _playOnEnable);
    f.Field("loop", _loop);
    f.Field("spatial", _spatial);
    f.Field("minDistance", _minDistance);
    f.Field("maxDistance", _maxDistance);
}

void AudioSource::OnCreate() {
    // A misspelt clip in a data file would otherwise be silent without a word.
    if (!_clip.empty() && !Audio::HasClip(_clip))
        log::Warning("Audio: " + Object()->Name() + " names no known clip \"" + _clip + "\"");
}

void AudioSource::OnEnable() {
    if (_playOnEnable)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// Callers check Object() first, since it is used here unchecked. The pitch is drawn anew at each
// call.
VoiceId AudioSource::Start(std::string_view clip, float volume, bool loop) {
    AudioSystem& system = AudioSystem::Of(Object()->GetEngine());
    AudioSystem::Sound sound;
    sound.clip = clip;
    sound.volume = volume;
    sound.pitch = system.RandomPitch(_pitchMin, _pitchMax);
    sound.loop = loop;
    sound.spatial = _spatial;
    sound.follow = Object();
    sound.minDistance = _minDistance;
    sound.maxDistance = _maxDistance;
    return system.Play(sound);
}

void AudioSource::Play() {
    if (!Object() || _clip.empty())
        return;
    // The old voice is stopped before its id is overwritten; afterwards nothing here could stop
    // it, and a loop would go on.
    if (voice_ != 0)
        AudioSystem::Of(Object()->GetEngine()).Stop(voice_);
    voice_ = Start(_clip, _volume, _loop);
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    if (!Object())
        return;
    AudioSystem& system = AudioSystem::Of(Object()->GetEngine());
    // Clears out ended one-shots, so the list does not grow with every shot fired.
    std::erase_if(oneShots_, [&](VoiceId id) { return !system.IsPlaying(id); });
    // An id of 0 means nothing was started, so there is nothing to remember.
    if (const VoiceId id = Start(clip, _volume * volumeScale, false))
        oneShots_.push_back(id);
}

void AudioSource::Stop() {
    if (!Object())
        return;
    AudioSystem* system = AudioSystem::Find(Object()->GetEngine());
    if (system) {
        if (voice_ != 0)
            system->Stop(voice_);
        for (VoiceId id : oneShots_)
            system->Stop(id);
    }
    // Forgotten even when no system was found, so a stopped source holds no old ids.
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = Object() ? AudioSystem::Find(Object()->GetEngine()) : nullptr;
    if (!system)
        return false;
    return system->IsPlaying(voice_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId id) { return system->IsPlaying(id); });
}

}  // namespace engine
