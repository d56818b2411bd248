#include "engine/fx/AudioListener.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {

std::atomic<float> g_volume{1.0f};

struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    size_t cursor = 0;
};

struct AudioState {
    std::mutex mutex;  // guards voices between the game thread and SDL's audio thread
    std::vector<Voice> voices;
    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
};

AudioState& State() {
    static AudioState state;
    return state;
}

void Mix(void*, Uint8* stream, int bytes) {
    float* out = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(bytes) / sizeof(float);
    std::memset(stream, 0, static_cast<size_t>(bytes));
    AudioState& s = State();
    std::lock_guard lock(s.mutex);
    const float volume = g_volume.load();
    for (Voice& v : s.voices) {
        const size_t n = std::min(frames, v.samples->size() - v.cursor);
        for (size_t i = 0; i < n; ++i)
            out[i] += (*v.samples)[v.cursor + i] * volume;
        v.cursor += n;
    }
    std::erase_if(s.voices, [](const Voice& v) { return v.cursor >= v.samples->size(); });
    for (size_t i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace

void AudioListener::SetVolume(float volume) {
    g_volume.store(math::Clamp01(volume));
}

float AudioListener::Volume() {
    return g_volume.load();
}

bool AudioOutput::Open() {
    AudioState& s = State();
    if (s.device)
        return true;
    if (!s.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::Info(std::string("Audio: no sound (") + SDL_GetError() + ")");
            return false;
        }
        s.subsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = Mix;
    SDL_AudioSpec have{};
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
        log::Info(std::string("Audio: no output device (") + SDL_GetError() + ")");
        return false;
    }
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void AudioOutput::Close() {
    AudioState& s = State();
    if (s.device)
        SDL_CloseAudioDevice(s.device);
    s.device = 0;
    {
        std::lock_guard lock(s.mutex);
        s.voices.clear();
    }
    if (s.subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.subsystem = false;
}

bool AudioOutput::IsOpen() {
    return State().device != 0;
}

void AudioOutput::Play(std::shared_ptr<const std::vector<float>> samples) {
    AudioState& s = State();
    if (!s.device || !samples || samples->empty())
        return;
    std::lock_guard lock(s.mutex);
    s.voices.push_back(Voice{std::move(samples), 0});
}

}  // namespace engine
