#pragma once
// The listener the game's sound reaches the player through, and the master volume (0 silences every
// sound). The volume is kept whether or not an audio device could be opened, so the game behaves the
// same with and without sound hardware.

#include <memory>
#include <vector>

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
    TITAN_CLASS(AudioListener)
public:
    // Master volume in [0, 1]; values outside are clamped.
    static void SetVolume(float volume);
    static float Volume();
};

// Sound output through SDL. Open() is called by the window; without a device every call is harmless.
class AudioOutput {
public:
    static bool Open();
    static void Close();
    static bool IsOpen();
    // Mono samples at kSampleRate in [-1, 1], mixed into the output scaled by the master volume.
    static void Play(std::shared_ptr<const std::vector<float>> samples);
    static constexpr int kSampleRate = 48000;
};

}  // namespace engine
