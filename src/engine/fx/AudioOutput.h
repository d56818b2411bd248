#pragma once
// The sound device (SDL's audio callback) and the mixer it plays. Open() is called by the window; a
// headless run never opens it. Without a device every call is harmless and the game goes on silent:
// a failure to open is logged once per run.
//
// What reaches the speakers is the mixer's sum times Gain(): the listener's master volume (the player's
// sound switch) times the output volume (the "audio.volume" setting).

#include <memory>

namespace engine {

class AudioMixer;

class AudioOutput {
public:
    static constexpr int kSampleRate = 48000;

    static bool Open();
    static void Close();
    static bool IsOpen();
    // Stops or resumes the device (the window pauses it while the game is paused).
    static void SetPaused(bool paused);

    // The output volume in [0, 1]; values outside are clamped, a value that is not a number ignored.
    static void SetVolume(float volume);
    static float Volume();
    // The gain the device applies to the mix now.
    static float Gain();

    // The open device's mixer; null while closed.
    static std::shared_ptr<AudioMixer> Mixer();
};

}  // namespace engine
