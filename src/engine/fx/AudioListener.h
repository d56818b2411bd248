#pragma once
// The listener the game's sound reaches the player through (on the camera), and the master volume
// (0 silences every sound). The volume is kept whether or not an audio device could be opened, so the
// game behaves the same with and without sound hardware. Placed sounds are heard from the most recently
// enabled listener: loudness by distance, left and right by its object's right-hand side.

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
    TITAN_CLASS(AudioListener)
public:
    // Master volume in [0, 1]; values outside are clamped, a value that is not a number ignored. The player's
    // sound switch sets 0 or 1.
    static void SetVolume(float volume);
    static float Volume();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
