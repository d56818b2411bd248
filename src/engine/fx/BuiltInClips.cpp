/*
 * Sound recipes build up layers sample by sample in a float buffer: a main loop writes or adds the
 * body of the sound, helpers mix in knocks and grains, and Finish levels and fades the result.
 * Helpers that use += need their base layer to be written first, and recipes that start with +=
 * expect a zeroed buffer. Each noise source has a fixed seed and is shared by the layers of its
 * recipe, so adding or moving a draw changes the random values of everything after it. A constant
 * table pairs names and lengths with recipes, and registration walks that table.
 */
#include "engine/fx/BuiltInClips.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/fx/AudioClip.h"
#include "engine/fx/ClipSynth.h"

namespace engine {

namespace {

using namespace synth;

float TimeOf(size_t i, int sampleRate) {
    return static_cast<float>(i) / static_cast<float>(sampleRate);
}

// Debris: `count` grains spread over [from, from + spread] seconds, denser and louder early.
void AddDebris(std::span<float> out, int sr, Noise& noise, int count, float from, float spread, float lowHz,
               float highHz, float gain) {
    for (int g = 0; g < count; ++g) {
        // Squaring the draw crowds grains towards the start. With from 0.02 and spread 0.7, u =
        // 0.5 lands at 0.195 s, a quarter of the way in, where fade is 0.8; the last possible
        // grain has fade 0.2. The spread must not be zero, because fade divides by it.
        const float u = noise.Uniform(0, 1);
        const float at = from + spread * u * u;
        const float fade = 1.0f - 0.8f * (at - from) / spread;
        AddGrain(out, sr, noise, at, noise.Uniform(lowHz, highHz), noise.Uniform(0.004f, 0.014f),
                 gain * fade * noise.Uniform(0.4f, 1.0f));
    }
}

// Wood: a few damped modes, knocked at `at`.
void AddWoodKnock(std::span<float> out, int sr, float at, float baseHz, float decay, float gain) {
    // The ratios are not whole numbers, so the modes do not fuse into one musical pitch.
    const float ratios[] = {1.0f, 2.4f, 3.9f, 6.1f};
    const float levels[] = {1.0f, 0.55f, 0.3f, 0.15f};
    const auto start = static_cast<size_t>(at * sr);
    for (size_t i = start; i < out.size(); ++i) {
        const float t = TimeOf(i - start, sr);
        float s = 0;
        // Higher modes die sooner: a decay of 0.09 s gives 0.09, 0.045, 0.03 and 0.0225 s for the
        // four modes. The pitch is constant, so the phase can come straight from t without an
        // oscillator object.
        for (int m = 0; m < 4; ++m)
            s += levels[m] * std::sin(kTwoPi * baseHz * ratios[m] * t) *
                 AttackDecay(t, 0.001f, decay / (1 + m));
        out[i] += gain * s;
    }
}

void Explosion(std::span<float> out, int sr) {
    Noise noise(11);
    Svf body;
    Sine boom;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        // The cutoff is set again for each sample to darken the blast as it ages: it starts at
        // 3200 Hz and is near 1270 Hz after 0.22 s.
        body.Set(Glide(t, 3200, 140, 0.22f), 0.9f, sr);
        const float rumble =
            2.5f * body.Low(noise.White() + 0.6f * noise.Brown()) * AttackDecay(t, 0.004f, 0.55f);
        const float thump = 0.7f * boom.Next(Glide(t, 78, 34, 0.18f), sr) * AttackDecay(t, 0.005f, 0.35f);
        out[i] = rumble + thump;
    }
    // The grains are added after the loop because the loop assigns out[i] and would erase them.
    AddDebris(out, sr, noise, 45, 0.02f, 0.7f, 1200, 4200, 0.35f);
    // Saturation runs on the raw mix, before Finish rescales it, so the layer gains above decide
    // how hard it is driven. A drive of 1.8 caps the magnitude at about 0.56, and Finish then
    // raises the peak to 0.9.
    for (float& s : out)
        s = Saturate(s, 1.8f);
    Finish(out, sr, 0.9f, 0.25f);
}

void CannonShot(std::span<float> out, int sr) {
    Noise noise(23);
    Svf crack, body;
    Sine boom;
    crack.Set(3000, 0.5f, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        body.Set(Glide(t, 2600, 220, 0.09f), 0.8f, sr);
        // One noise value feeds both filters, so the crack and the blast are two colourings of the
        // same burst. Drawing twice would also advance the generator twice per sample.
        const float n = noise.White();
        const float bang = 1.4f * crack.Band(n) * AttackDecay(t, 0.001f, 0.012f);
        const float blast = 2.0f * body.Low(n) * AttackDecay(t, 0.002f, 0.22f);
        const float thump = 0.8f * boom.Next(Glide(t, 115, 46, 0.07f), sr) * AttackDecay(t, 0.003f, 0.22f);
        out[i] = bang + blast + thump;
    }
    for (float& s : out)
        s = Saturate(s, 1.5f);
    Finish(out, sr, 0.9f, 0.2f);
}

void ImpactStone(std::span<float> out, int sr) {
    Noise noise(37);
    Svf knock;
    Sine thud;
    // This cutoff stays fixed, so one call before the loop is enough; sweeping filters are set
    // inside their loops.
    knock.Set(1700, 1.4f, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        const float low = thud.Next(Glide(t, 160, 72, 0.03f), sr) * AttackDecay(t, 0.002f, 0.07f);
        const float click = 1.6f * knock.Band(noise.White()) * AttackDecay(t, 0.001f, 0.018f);
        out[i] = low + click;
    }
    AddDebris(out, sr, noise, 9, 0.005f, 0.14f, 2000, 5000, 0.35f);
    Finish(out, sr, 0.85f, 0.05f);
}

void ImpactWood(std::span<float> out, int sr) {
    Noise noise(41);
    Svf tick;
    tick.Set(3000, 0.7f, sr);
    // The knock goes in first, so the loop below has to add to the buffer; an assignment there
    // would wipe it out.
    AddWoodKnock(out, sr, 0, 340, 0.09f, 0.6f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        out[i] += 0.8f * tick.Low(noise.White()) * AttackDecay(t, 0.0008f, 0.005f);
    }
    AddDebris(out, sr, noise, 4, 0.01f, 0.08f, 1500, 3500, 0.2f);
    Finish(out, sr, 0.8f, 0.05f);
}

// Air rushing past: band-passed noise whose centre rises and falls with a hump of loudness.
void Whoosh(std::span<float> out, int sr, uint32_t seed, float lowHz, float highHz, float q, float peakAt,
            float flutterHz) {
    Noise noise(seed);
    Svf band, air;
    air.Set(900, 0.7f, sr);
    // The length comes from the buffer, so the swell always spans the whole clip and a longer clip
    // gives a slower whoosh.
    const float length = static_cast<float>(out.size()) / sr;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        const float hump = Hump(t, length, peakAt);
        // The centre follows the loudness: with 300 and 1500 Hz, a hump of 0.5 puts it at 900 Hz.
        band.Set(lowHz + (highHz - lowHz) * hump, q, sr);
        // Flutter swings the level between 0.6 and 1.0; a rate of zero turns it off.
        const float flutter = flutterHz > 0 ? 0.8f + 0.2f * std::sin(kTwoPi * flutterHz * t) : 1.0f;
        const float n = noise.White();
        // This overwrites the buffer, so callers must add their other layers afterwards.
        out[i] = hump * flutter * (band.Band(n) + 0.4f * air.Low(n));
    }
}

void ThrowWhoosh(std::span<float> out, int sr) {
    // A peak at 0.4 of the length puts the loudest moment of a 0.5 s clip at 0.2 s.
    Whoosh(out, sr, 53, 300, 1500, 1.3f, 0.4f, 0);
    Finish(out, sr, 0.75f, 0.05f);
}

void BuildingHit(std::span<float> out, int sr) {
    Noise noise(59);
    Svf crunch;
    Sine thud;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        crunch.Set(Glide(t, 2200, 500, 0.12f), 0.8f, sr);
        const float low = thud.Next(Glide(t, 100, 55, 0.05f), sr) * AttackDecay(t, 0.003f, 0.14f);
        const float body = 2.0f * crunch.Low(noise.White()) * AttackDecay(t, 0.002f, 0.1f);
        out[i] = 0.8f * low + body;
    }
    // A strong knock almost at once and a weaker, higher one 86 ms later make the hit sound like
    // several parts giving way.
    AddWoodKnock(out, sr, 0.004f, 190, 0.14f, 0.35f);
    AddWoodKnock(out, sr, 0.09f, 260, 0.08f, 0.15f);
    AddDebris(out, sr, noise, 14, 0.02f, 0.35f, 900, 3200, 0.3f);
    for (float& s : out)
        s = Saturate(s, 1.3f);
    Finish(out, sr, 0.85f, 0.08f);
}

void BuildingCollapse(std::span<float> out, int sr) {
    Noise noise(61);
    Svf rumble, crash;
    rumble.Set(260, 0.8f, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        crash.Set(Glide(t, 2400, 380, 0.45f), 0.8f, sr);
        const float n = noise.White();
        // The 80 ms attack lets the rumble swell up under the crash, which arrives within 10 ms.
        // Brown takes its own white draw, so each sample uses two values from the generator.
        const float low = 3.0f * rumble.Low(noise.Brown() + 0.3f * n) * AttackDecay(t, 0.08f, 0.9f);
        const float mid = 1.6f * crash.Low(n) * AttackDecay(t, 0.01f, 0.4f);
        out[i] = low + mid;
    }
    // The knocks are spread over the first 0.8 s and the grains end by 1.63 s, leaving the rest of
    // a 2.4 s clip to the rumble's tail.
    AddWoodKnock(out, sr, 0.0f, 170, 0.2f, 0.3f);
    AddWoodKnock(out, sr, 0.35f, 230, 0.12f, 0.2f);
    AddWoodKnock(out, sr, 0.8f, 150, 0.15f, 0.15f);
    AddDebris(out, sr, noise, 80, 0.03f, 1.6f, 500, 3500, 0.35f);
    for (float& s : out)
        s = Saturate(s, 1.4f);
    Finish(out, sr, 0.9f, 0.4f);
}

// A giant's grunt: a low band-limited buzz through two vowel formants ("uh"), over the thump of the hit.
void TitanHurt(std::span<float> out, int sr) {
    Noise noise(67);
    Svf formant1, formant2, breath;
    formant1.Set(620, 4.0f, sr);
    formant2.Set(1050, 5.0f, sr);
    breath.Set(1300, 1.0f, sr);
    Sine thud;
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        // The pitch sinks from 105 towards 72 Hz with a vibrato of 1.2 % either way, 5.5 times a
        // second.
        const float f0 = Glide(t, 105, 72, 0.25f) * (1 + 0.012f * std::sin(kTwoPi * 5.5f * t));
        // The pitch changes all the time, so phase is accumulated; computing it as f0 * t would
        // make it jump. Wrapping by a full turn is harmless because the harmonics below use whole
        // multiples of phase.
        phase += kTwoPi * f0 / sr;
        if (phase > kTwoPi)
            phase -= kTwoPi;
        float buzz = 0;
        // Harmonics at 1/k strength approximate a sawtooth, and stopping below 3500 Hz limits the
        // bandwidth. At f0 = 100 Hz the last one is k = 34.
        for (int k = 1; k * f0 < 3500; ++k)
            buzz += std::sin(k * phase) / k;
        const float voice = 1.5f * (formant1.Band(buzz) + 0.6f * formant2.Band(buzz) + 0.15f * buzz);
        // A 40 ms attack is followed by a near-steady hold, still about 0.99 at 0.18 s because the
        // decay constant is 10 s. After that the voice falls away with a constant of 0.14 s.
        const float envelope = t < 0.18f ? AttackDecay(t, 0.04f, 10) : std::exp(-(t - 0.18f) / 0.14f);
        const float air = 0.25f * breath.Band(noise.White());
        const float hit = 0.45f * thud.Next(Glide(t, 90, 50, 0.04f), sr) * AttackDecay(t, 0.002f, 0.08f);
        out[i] = envelope * (voice + air) + hit;
    }
    Finish(out, sr, 0.8f, 0.06f);
}

// Two bites and a swallow.
void Eat(std::span<float> out, int sr) {
    Noise noise(71);
    // Each bite gets a new filter and oscillator, so both start from rest, while the shared noise
    // keeps the two from being identical. The second bite adds on top of the first one's tail.
    for (const float bite : {0.0f, 0.2f}) {
        Svf crunch;
        crunch.Set(2000, 0.9f, sr);
        Sine jaw;
        const auto start = static_cast<size_t>(bite * sr);
        for (size_t i = start; i < out.size(); ++i) {
            const float t = TimeOf(i - start, sr);
            out[i] += 1.4f * crunch.Band(noise.White()) * AttackDecay(t, 0.002f, 0.03f) +
                      0.6f * jaw.Next(Glide(t, 190, 110, 0.03f), sr) * AttackDecay(t, 0.002f, 0.04f);
        }
        AddDebris(out, sr, noise, 8, bite + 0.003f, 0.06f, 1800, 5000, 0.4f);
    }
    Sine gulp;
    const float gulpAt = 0.4f;
    for (size_t i = static_cast<size_t>(gulpAt * sr); i < out.size(); ++i) {
        const float t = TimeOf(i, sr) - gulpAt;
        // The hump is zero outside its 0.12 s, so the gulp is over by 0.52 s although the loop
        // runs to the end of the buffer.
        out[i] += 0.7f * gulp.Next(Glide(t, 340, 170, 0.05f), sr) * Hump(t, 0.12f, 0.3f);
    }
    Finish(out, sr, 0.75f, 0.03f);
}

// Two rising notes (B5, E6) of a soft square: the classic coin. The first fades out over a few
// milliseconds as the second comes in, so the change does not click.
void Coin(std::span<float> out, int sr) {
    const float change = 0.075f;
    const float handOver = 0.006f;
    auto tone = [](float hz, float t) {
        const float x = kTwoPi * hz * t;
        return std::sin(x) + 0.28f * std::sin(3 * x) + 0.1f * std::sin(5 * x);
    };
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        // Half of a 12 ms hump serves as the fade: release is 1 at 0.075 s, 0.5 at 0.078 s and 0
        // at 0.081 s.
        const float release = t < change ? 1.0f : 1.0f - Hump(t - change, 2 * handOver, 0.5f);
        // The cut at change + handOver is needed because the hump falls again after its middle,
        // which would bring the first note back.
        const float first = t < change + handOver ? AttackDecay(t, 0.002f, 1) * release : 0.0f;
        // AttackDecay gives 0 for negative times, so the second note is silent until the change.
        // Its tone also counts from there and starts at phase zero.
        const float second = AttackDecay(t - change, 0.003f, 0.14f);
        out[i] = first * tone(987.8f, t) + second * tone(1318.5f, t - change);
    }
    Finish(out, sr, 0.6f, 0.04f);
}

void ButtonClick(std::span<float> out, int sr) {
    Noise noise(79);
    Svf tick;
    tick.Set(3500, 0.7f, sr);
    Sine tone;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        // The pitch drops from 1500 towards 950 Hz with the same 12 ms constant as the loudness,
        // so the sweep is heard as a tap and not as a note.
        const float body = tone.Next(Glide(t, 1500, 950, 0.012f), sr) * AttackDecay(t, 0.0015f, 0.012f);
        out[i] = body + 0.4f * tick.Low(noise.White()) * AttackDecay(t, 0.0005f, 0.003f);
    }
    Finish(out, sr, 0.5f, 0.015f);
}

void Leaves(std::span<float> out, int sr) {
    Noise noise(83);
    // The swells are summed in a separate buffer because they multiply the noise. Sums above 1 do
    // no harm, since Finish sets the final level.
    std::vector<float> rustle(out.size(), 0.0f);
    // Many small overlapping swells of loudness make the rustle; the noise itself is shaped once.
    for (int g = 0; g < 70; ++g) {
        // The latest swell can end at 0.85 + 0.08 = 0.93 s, just inside the 0.95 s clip; the loop
        // bound cuts off swells in a shorter buffer.
        const float at = noise.Uniform(0.0f, 0.85f);
        const float length = noise.Uniform(0.03f, 0.08f);
        const float gain = noise.Uniform(0.4f, 1.0f);
        const auto start = static_cast<size_t>(at * sr);
        for (size_t i = start; i < out.size() && i < start + static_cast<size_t>(length * sr); ++i)
            rustle[i] += gain * Hump(TimeOf(i - start, sr), length, 0.3f);
    }
    Svf high, band;
    high.Set(1600, 0.7f, sr);
    band.Set(4800, 0.8f, sr);
    const float length = static_cast<float>(out.size()) / sr;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        // The two filters run in series, and each keeps state, so each must see exactly one input
        // per sample.
        const float n = band.Band(high.High(noise.White()));
        out[i] = n * rustle[i] * Hump(t, length, 0.25f);
    }
    Finish(out, sr, 0.55f, 0.08f);
}

void Splash(std::span<float> out, int sr) {
    Noise noise(89);
    Svf body, spray;
    spray.Set(6000, 0.6f, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        body.Set(Glide(t, 5000, 700, 0.12f), 0.8f, sr);
        const float n = noise.White();
        out[i] = 1.5f * body.Low(n) * AttackDecay(t, 0.003f, 0.16f) +
                 0.3f * spray.Band(n) * AttackDecay(t, 0.005f, 0.12f);
    }
    // Bubbles: short sine chirps rising in pitch, the sound of water closing.
    for (int b = 0; b < 26; ++b) {
        // The power of 1.5 favours early bubbles: a draw of 0.5 gives about 0.28 s. Times stay at
        // or below 0.7 s, which keeps the gain below positive.
        const float at = 0.05f + 0.65f * std::pow(noise.Uniform(0, 1), 1.5f);
        const float hz = noise.Uniform(450, 1400);
        const float length = noise.Uniform(0.02f, 0.045f);
        const float gain = 0.25f * (1.0f - at);
        Sine bubble;
        const auto start = static_cast<size_t>(at * sr);
        for (size_t i = start; i < out.size() && i < start + static_cast<size_t>(length * sr); ++i) {
            const float t = TimeOf(i - start, sr);
            // Pitch climbs to 3.5 times its start over the bubble's length, so 1000 Hz nears 3500
            // Hz. The hump is zero at both ends, so bubbles begin and end without a step.
            out[i] += gain * bubble.Next(hz * (1 + 2.5f * t / length), sr) * Hump(t, length, 0.2f);
        }
    }
    Finish(out, sr, 0.8f, 0.1f);
}

void Arrow(std::span<float> out, int sr) {
    // The whoosh must come first because it assigns the buffer that the twang is added to.
    Whoosh(out, sr, 97, 1300, 3200, 2.0f, 0.3f, 0);
    // The bow string's twang as it lets go.
    Sine twang;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i, sr);
        const float hz = Glide(t, 240, 215, 0.05f);
        const float s = twang.Next(hz, sr);
        // The overtones are taken from the oscillator's own phase, so they follow the pitch glide
        // with it.
        out[i] += 0.35f * (s + 0.4f * std::sin(2 * twang.Phase()) + 0.2f * std::sin(3 * twang.Phase())) *
                  AttackDecay(t, 0.001f, 0.05f);
    }
    Finish(out, sr, 0.7f, 0.04f);
}

void Spear(std::span<float> out, int sr) {
    // At 14 Hz the flutter beats about seven times in a 0.5 s clip.
    Whoosh(out, sr, 101, 500, 1400, 1.4f, 0.35f, 14);
    Finish(out, sr, 0.7f, 0.05f);
}

// Times inside the recipes are absolute seconds, so a length shortened here cuts off late layers.
// For example, the gulp in "eat" needs 0.52 of its 0.6 s.
constexpr BuiltInClip kClips[] = {
    {"explosion", 1.8, Explosion},
    {"cannon_shot", 1.1, CannonShot},
    {"impact_stone", 0.4, ImpactStone},
    {"impact_wood", 0.35, ImpactWood},
    {"throw_whoosh", 0.5, ThrowWhoosh},
    {"building_hit", 0.6, BuildingHit},
    {"building_collapse", 2.4, BuildingCollapse},
    {"titan_hurt", 0.75, TitanHurt},
    {"eat", 0.6, Eat},
    {"coin", 0.55, Coin},
    {"button_click", 0.08, ButtonClick},
    {"leaves", 0.95, Leaves},
    {"splash", 1.0, Splash},
    {"arrow", 0.4, Arrow},
    {"spear", 0.5, Spear},
};

}  // namespace

// The span refers to a constant static array, so it stays valid for the whole run.
std::span<const BuiltInClip> BuiltInClips() {
    return kClips;
}

void AddBuiltInClips(AudioClipLibrary& library) {
    for (const BuiltInClip& clip : kClips)
        library.AddRecipe(std::string(clip.name), clip.seconds, clip.make);
}

}  // namespace engine
