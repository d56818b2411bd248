#pragma once
// The small kit the built-in clips are synthesised with: a seeded noise source, filters that may sweep
// sample by sample, envelopes, a sine oscillator, and the finishing steps every clip goes through (a
// DC blocker, a peak level, fades at both ends so a clip never clicks). Deterministic: the same recipe
// gives the same samples on every run.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

namespace engine::synth {

inline constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// White noise in [-1, 1] from a seed (xorshift32).
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
    float White() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    // Uniform in [lo, hi).
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * (static_cast<float>(Next() >> 8) / 16777216.0f);
    }
    // Brown (integrated, leaky) noise: a low rumble.
    float Brown() {
        brown_ = brown_ * 0.995f + White() * 0.06f;
        return brown_;
    }

private:
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    uint32_t state_;
    float brown_ = 0;
};

// A state-variable filter (topology-preserving form): stable while its cutoff moves every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    // `q` 0.707 is flat; higher rings at the cutoff.
    void Set(float cutoffHz, float q, int sampleRate) {
        const float nyquistSafe = std::fmin(cutoffHz, 0.45f * static_cast<float>(sampleRate));
        const float g = std::tan(std::numbers::pi_v<float> * std::fmax(nyquistSafe, 10.0f) / sampleRate);
        k_ = 1.0f / std::fmax(q, 0.05f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Out Process(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }
    float Low(float x) { return Process(x).low; }
    float Band(float x) { return Process(x).band; }
    float High(float x) { return Process(x).high; }

private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

// A sine whose frequency may change every sample (the phase stays continuous).
class Sine {
public:
    float Next(float hz, int sampleRate) {
        const float s = std::sin(phase_);
        phase_ += kTwoPi * hz / static_cast<float>(sampleRate);
        if (phase_ > kTwoPi)
            phase_ -= kTwoPi;
        return s;
    }
    float Phase() const { return phase_; }

private:
    float phase_ = 0;
};

// Rises linearly to 1 over `attack` seconds, then falls as e^(-t/decay); 0 before t = 0.
inline float AttackDecay(float t, float attack, float decay) {
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A smooth hump over [0, length]: 0 at both ends, 1 at `peakAt` (a fraction of the length).
inline float Hump(float t, float length, float peakAt = 0.5f) {
    if (t <= 0 || t >= length)
        return 0;
    const float x = t / length;
    const float rise = x < peakAt ? x / peakAt : (1 - x) / (1 - peakAt);
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * rise);
}

// Exponential glide from `from` to `to` with time constant `tau`.
inline float Glide(float t, float from, float to, float tau) {
    return to + (from - to) * std::exp(-t / tau);
}

// Soft saturation with unity gain at small levels.
inline float Saturate(float x, float drive) {
    return std::tanh(x * drive) / drive;
}

// Removes DC and sub-audio drift (a one-pole high-pass near 20 Hz).
void BlockDc(std::span<float> samples, int sampleRate);
// Scales so the largest magnitude is `peak` (a silent buffer stays silent).
void Normalize(std::span<float> samples, float peak);
// Raised-cosine fades over the first `inSeconds` and the last `outSeconds`: the clip starts and ends at 0.
void FadeEdges(std::span<float> samples, int sampleRate, float inSeconds, float outSeconds);
// The finishing every clip gets: DC removed, normalised to `peak`, edges faded.
void Finish(std::span<float> samples, int sampleRate, float peak, float fadeOutSeconds = 0.02f);

// A short grain of band-passed noise added at `at` seconds: the unit of debris, grit and crackle.
void AddGrain(std::span<float> out, int sampleRate, Noise& noise, float at, float centreHz, float decay,
              float gain);

}  // namespace engine::synth
