#include "engine/fx/AudioOutput.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioListener.h"
#include "engine/fx/AudioMixer.h"

namespace engine {

namespace {

// About 11 ms a callback at 48 kHz: short enough that a hit is heard with its picture.
constexpr Uint16 kCallbackFrames = 512;

std::atomic<float> g_outputVolume{1.0f};

struct DeviceState {
    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    bool paused = false;
    bool failureLogged = false;
    std::shared_ptr<AudioMixer> mixer;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// SDL's audio thread. The mixer is kept alive by the state until the device is closed.
void Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(user);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * AudioMixer::kChannels);
    mixer->Render(reinterpret_cast<float*>(stream), frames, AudioOutput::Gain());
}

bool Fail(DeviceState& s, const std::string& what) {
    // Machines without sound (servers, Xvfb) meet this on every start: once is enough.
    if (!s.failureLogged)
        log::Warning("Audio: " + what + " (" + SDL_GetError() + "); the game goes on without sound");
    s.failureLogged = true;
    return false;
}

}  // namespace

bool AudioOutput::Open() {
    DeviceState& s = State();
    if (s.device)
        return true;
    if (!s.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return Fail(s, "no sound system");
        s.subsystem = true;
    }
    auto mixer = std::make_shared<AudioMixer>(kSampleRate);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = kCallbackFrames;
    want.callback = Callback;
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our float stereo to whatever the hardware takes.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.subsystem = false;
        return Fail(s, "no output device");
    }
    s.mixer = std::move(mixer);
    // Every built-in clip is made now, so no first explosion waits for its synthesis.
    AudioClipLibrary::Global().Prepare();
    s.paused = false;
    SDL_PauseAudioDevice(s.device, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    log::Info(std::string("Audio: playing through ") + (driver ? driver : "an unnamed driver"));
    return true;
}

void AudioOutput::Close() {
    DeviceState& s = State();
    // Closing waits for a callback under way, so the mixer can go after it.
    if (s.device)
        SDL_CloseAudioDevice(s.device);
    s.device = 0;
    s.mixer.reset();
    if (s.subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.subsystem = false;
}

bool AudioOutput::IsOpen() {
    return State().device != 0;
}

void AudioOutput::SetPaused(bool paused) {
    DeviceState& s = State();
    if (!s.device || s.paused == paused)
        return;
    s.paused = paused;
    SDL_PauseAudioDevice(s.device, paused ? 1 : 0);
}

void AudioOutput::SetVolume(float volume) {
    if (std::isfinite(volume))
        g_outputVolume.store(math::Clamp01(volume));
}

float AudioOutput::Volume() {
    return g_outputVolume.load();
}

float AudioOutput::Gain() {
    return AudioListener::Volume() * g_outputVolume.load();
}

std::shared_ptr<AudioMixer> AudioOutput::Mixer() {
    return State().mixer;
}

}  // namespace engine
