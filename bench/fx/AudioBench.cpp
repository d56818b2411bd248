// The audio callback's cost: one 512-frame block (about 11 ms of sound) with N voices playing, pitched,
// and the clips' synthesis (what opening the device costs once).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioMixer.h"
#include "engine/fx/BuiltInClips.h"

namespace {

void BM_MixBlock(benchmark::State& state) {
    const auto voices = static_cast<size_t>(state.range(0));
    engine::AudioMixer mixer(48000, voices);
    const auto clip = engine::AudioClipLibrary::Global().Find("building_collapse");
    for (size_t i = 0; i < voices; ++i)
        mixer.Start(
            {static_cast<engine::VoiceId>(i + 1), clip, 0.5f, -0.5f + 0.1f * i, 0.9f + 0.01f * i, true});
    std::vector<float> block(512 * engine::AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.Render(block.data(), 512, 1);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(24);

void BM_SynthesiseBuiltInClips(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioClipLibrary library;
        engine::AddBuiltInClips(library);
        library.Prepare();
        benchmark::DoNotOptimize(library.Find("explosion"));
    }
}
BENCHMARK(BM_SynthesiseBuiltInClips)->Unit(benchmark::kMillisecond);

}  // namespace
