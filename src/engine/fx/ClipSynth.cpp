/*
 * Finishing passes and the grain generator work in place on a caller's sample buffer. Finish fixes
 * the order: offset removal changes the peak, so it precedes scaling, and the fades come last so
 * that nothing shifts the zeroed ends.
 */
#include "engine/fx/ClipSynth.h"

#include <algorithm>

namespace engine::synth {

void BlockDc(std::span<float> samples, int sampleRate) {
    // The closer r is to 1, the lower the cutoff; at 48000 Hz it is about 0.9974.
    const float r = 1.0f - kTwoPi * 20.0f / static_cast<float>(sampleRate);
    float x1 = 0, y1 = 0;
    for (float& s : samples) {
        const float y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
}

void Normalize(std::span<float> samples, float peak) {
    float largest = 0;
    for (float s : samples)
        largest = std::max(largest, std::fabs(s));
    if (largest <= 0)
        return;
    const float scale = peak / largest;
    for (float& s : samples)
        s *= scale;
}

void FadeEdges(std::span<float> samples, int sampleRate, float inSeconds, float outSeconds) {
    const size_t n = samples.size();
    // Both fades are clamped to the buffer, so on a very short clip they overlap and multiply.
    const auto fadeIn = std::min(n, static_cast<size_t>(inSeconds * sampleRate));
    const auto fadeOut = std::min(n, static_cast<size_t>(outSeconds * sampleRate));
    for (size_t i = 0; i < fadeIn; ++i)
        samples[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        samples[n - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeOut);
}

void Finish(std::span<float> samples, int sampleRate, float peak, float fadeOutSeconds) {
    BlockDc(samples, sampleRate);
    Normalize(samples, peak);
    FadeEdges(samples, sampleRate, 0.002f, fadeOutSeconds);
}

void AddGrain(std::span<float> out, int sampleRate, Noise& noise, float at, float centreHz, float decay,
              float gain) {
    Svf filter;
    filter.Set(centreHz, 2.5f, sampleRate);
    const auto start = static_cast<size_t>(std::max(0.0f, at) * sampleRate);
    // After six decay constants the envelope is down to about 0.25 %, so stopping there is
    // inaudible.
    const auto length = static_cast<size_t>(decay * 6 * sampleRate);
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        out[start + i] += gain * AttackDecay(t, 0.0015f, decay) * filter.Band(noise.White());
    }
}

}  // namespace engine::synth
