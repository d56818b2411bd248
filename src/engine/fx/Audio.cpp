/*
 * Forwards static sound calls to the sound system of the current engine and works out how a placed
 * sound is heard. Without a current engine, play requests do nothing and the record reads as
 * empty. Queries use Find and accept that there may be no system, while playing goes through Of.
 * Spatialize depends only on its arguments and keeps no state.
 */
#include "engine/fx/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioSystem.h"

namespace engine {

namespace {

// Repeated hits sound less alike a few percent apart.
constexpr float kPitchSpread = 0.04f;
// How far towards one ear a source fully to the side is panned.
constexpr float kPanWidth = 0.6f;

AudioSystem* CurrentSystem() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &AudioSystem::Of(*engine) : nullptr;
}

const AudioSystem* ExistingSystem() {
    Engine* engine = Engine::TryCurrent();
    return engine ? AudioSystem::Find(*engine) : nullptr;
}

}  // namespace

void Audio::PlayAt(std::string_view clip, const Vec3& position, float volume) {
    AudioSystem* system = CurrentSystem();
    if (!system)
        return;
    AudioSystem::Sound sound;
    sound.clip = clip;
    sound.volume = volume;
    sound.spatial = true;
    sound.position = position;
    // The pitch factor lies between 0.96 and 1.04.
    sound.pitch = system->RandomPitch(1 - kPitchSpread, 1 + kPitchSpread);
    system->Play(sound);
}

void Audio::Play(std::string_view clip, float volume) {
    AudioSystem* system = CurrentSystem();
    if (!system)
        return;
    AudioSystem::Sound sound;
    sound.clip = clip;
    sound.volume = volume;
    system->Play(sound);
}

bool Audio::HasClip(std::string_view clip) {
    return AudioClipLibrary::Global().Has(clip);
}

std::vector<PlayedSound> Audio::Played() {
    const AudioSystem* system = ExistingSystem();
    if (!system)
        return {};
    // Returns a copy, so the caller's list stays as it was when more sounds are played or the
    // record is cleared.
    return {system->Played().begin(), system->Played().end()};
}

std::vector<std::string> Audio::PlayedClips() {
    std::vector<std::string> names;
    if (const AudioSystem* system = ExistingSystem()) {
        for (const PlayedSound& sound : system->Played())
            names.push_back(sound.clip);
    }
    return names;
}

size_t Audio::CountPlayed(std::string_view clip) {
    const AudioSystem* system = ExistingSystem();
    if (!system)
        return 0;
    return static_cast<size_t>(std::count_if(system->Played().begin(), system->Played().end(),
                                             [clip](const PlayedSound& s) { return s.clip == clip; }));
}

void Audio::ClearPlayed() {
    if (Engine* engine = Engine::TryCurrent()) {
        if (AudioSystem* system = AudioSystem::Find(*engine))
            system->ClearPlayed();
    }
}

SpatialMix Spatialize(const ListenerPose& listener, const Vec3& source, float minDistance,
                      float maxDistance) {
    // The floor of 0.01 keeps the divisions below away from zero. Raising the far limit to at
    // least the near one means that, when both are equal, the middle branch is never reached and 1
    // - atFar cannot be zero there.
    const float nearest = std::isfinite(minDistance) ? std::max(minDistance, 0.01f) : Audio::kMinDistance;
    const float farthest = std::isfinite(maxDistance) ? std::max(maxDistance, nearest) : Audio::kMaxDistance;
    const Vec3 offset = source - listener.position;
    const float distance = glm::length(offset);
    SpatialMix mix;
    // A NaN distance would fail both comparisons below and end up in the gain formula, so it is
    // made silent here.
    if (!std::isfinite(distance)) {
        mix.gain = 0;
        return mix;
    }
    if (distance <= nearest) {
        mix.gain = 1;
    } else if (distance >= farthest) {
        mix.gain = 0;
    } else {
        // Inverse distance, shifted and scaled so it is 1 at the near end and 0 at the far one.
        const float atFar = nearest / farthest;
        // With limits 20 and 120, a source at 40 gives (0.5 - 0.1667) / 0.8333 = 0.4.
        mix.gain = (nearest / distance - atFar) / (1 - atFar);
    }
    const float rightLength = glm::length(listener.right);
    // Both vectors are scaled to unit length, so very short ones are left out and the pan stays 0.
    // A source straight ahead or behind also gives 0, and one fully to the right gives 0.6.
    if (distance > 1e-3f && rightLength > 1e-6f)
        mix.pan =
            kPanWidth * std::clamp(glm::dot(offset / distance, listener.right / rightLength), -1.0f, 1.0f);
    return mix;
}

}  // namespace engine
