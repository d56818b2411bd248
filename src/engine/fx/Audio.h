#pragma once
// Sound for game code: fire-and-forget clips by name, placed in the world or not. The clips are in
// AudioClipLibrary::Global() (the built-in ones are listed in BuiltInClips.h); objects that make sound
// of their own carry an AudioSource.
//
//   engine::Audio::PlayAt("impact_stone", Object()->Position());   // heard from the listener
//   engine::Audio::Play("button_click");                           // not placed: UI, the Titan's voice
//
// Every call is accepted in every kind of run. Headless engines never open a device and mix nothing;
// windowed ones without a device stay silent too. Either way each sound asked for is recorded per
// engine (Played), so tests can check that a hit made its sound. Game randomness is never touched
// (the slight pitch variation of PlayAt draws from the sound system's own source).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PlayedSound {
    std::string clip;
    std::optional<Vec3> position;  // none for a sound not placed in the world
    float volume = 1;
};

class Audio {
public:
    // Full loudness up to kMinDistance metres from the listener, falling to silence at kMaxDistance.
    static constexpr float kMinDistance = 20;
    static constexpr float kMaxDistance = 120;
    static constexpr size_t kPlayedLimit = 1024;

    // A clip at a world position. Unknown clip names are logged once and play nothing.
    static void PlayAt(std::string_view clip, const Vec3& position, float volume = 1);
    // A clip heard the same wherever the listener is.
    static void Play(std::string_view clip, float volume = 1);
    static bool HasClip(std::string_view clip);

    // The sounds the current engine was asked to play (clips that exist), oldest first, at most
    // kPlayedLimit of the newest.
    static std::vector<PlayedSound> Played();
    static std::vector<std::string> PlayedClips();
    static size_t CountPlayed(std::string_view clip);
    static void ClearPlayed();
};

// Where the sound is heard from: the listener's position and its right-hand direction.
struct ListenerPose {
    Vec3 position{0};
    Vec3 right{1, 0, 0};
};

struct SpatialMix {
    float gain = 1;  // 1 up to minDistance, 0 from maxDistance, an inverse-distance fall between
    float pan = 0;   // towards the side the source is on, never fully into one ear
};

SpatialMix Spatialize(const ListenerPose& listener, const Vec3& source, float minDistance, float maxDistance);

}  // namespace engine
