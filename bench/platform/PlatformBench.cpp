// Costs of the platform, DI and reactive facilities on the paths the game uses every frame or at every
// saving moment.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainThreadChannel.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Timer.h"

namespace {

// Creating a folder that already exists is not an error, so both file benchmarks can call this in
// either order. Nothing here deletes the folder, so its files stay for the next run.
std::filesystem::path BenchFolder() {
    auto path = std::filesystem::temp_directory_path() / "titan-bench-platform";
    std::filesystem::create_directories(path);
    return path;
}

// One save: temporary file, fsync, rename, folder fsync.
void BM_AtomicWrite(benchmark::State& state) {
    const auto target = BenchFolder() / "save.dat";
    // Built once before the loop, so the timing covers the write and not the filling of the
    // buffer.
    const std::string bytes(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::WriteFileAtomic(target, bytes));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AtomicWrite)->Arg(256)->Arg(64 << 10);

// A preference cell change with 50 keys in the store: the whole store is written through.
void BM_PreferenceWriteThrough(benchmark::State& state) {
    engine::Preferences prefs(BenchFolder() / "prefs.json");
    // These writes happen before timing starts. The timed key below is not one of them, so it is a
    // 51st entry.
    for (int i = 0; i < 50; ++i)
        prefs.SetInt("key" + std::to_string(i), i);
    // The counter makes each timed call pass a value different from the one before: 1, 2, 3 and so
    // on.
    int n = 0;
    for (auto _ : state)
        prefs.SetInt("REWARDED_SHOW_KEY", ++n);
}
BENCHMARK(BM_PreferenceWriteThrough);

void BM_SettingsLookup(benchmark::State& state) {
    engine::Settings s;
    // The looked-up key is a dotted path into the nested object: "http", then
    // "total_timeout_seconds". The text holds 10 there, while 1 is only the fallback.
    s.LoadText(R"({"http": {"total_timeout_seconds": 10}, "ads": {"a": 1, "b": 2, "c": 3}})");
    for (auto _ : state)
        benchmark::DoNotOptimize(s.GetDouble("http.total_timeout_seconds", 1));
}
BENCHMARK(BM_SettingsLookup);

// A frame of the main-thread channel delivering N posted items.
void BM_ChannelFrame(benchmark::State& state) {
    // Declared before the channel, which is given a reference to it, so the engine is destroyed
    // last.
    engine::Engine engine;
    engine.CreateScene("Bench");
    engine::MainThreadChannel channel(engine);
    int sink = 0;
    // Posting is timed together with delivery: with an argument of 1000, one iteration is 1000
    // posts and one frame.
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            channel.Post([&sink] { ++sink; });
        engine.Frame();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ChannelFrame)->Arg(10)->Arg(1000);

// A frame with N pending timers (none due).
void BM_PendingTimersFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.CreateScene("Bench");
    // Keeps the timer handles until the function ends. They are declared after the engine and so
    // are destroyed before it.
    std::vector<engine::Disposable> timers;
    for (int i = 0; i < state.range(0); ++i)
        timers.push_back(engine::StartTimer(
            1e9, [] {}, engine::TimerClock::Game, &engine));
    for (auto _ : state)
        engine.Frame();
}
BENCHMARK(BM_PendingTimersFrame)->Arg(10)->Arg(1000);

struct IService {
    virtual ~IService() = default;
};
struct Service : IService {};

void BM_ResolveSingle(benchmark::State& state) {
    engine::di::Container c;
    // Fills the container with 50 bindings under other ids, so the lookup without an id has to
    // pick its binding from a populated container.
    for (int i = 0; i < 50; ++i)
        c.Bind<Service>().WithId("other" + std::to_string(i)).AsCached();
    c.Bind<IService>().To<Service>().AsSingle();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Resolve<IService>());
}
BENCHMARK(BM_ResolveSingle);

void BM_ReactivePropertySet(benchmark::State& state) {
    engine::ReactiveProperty<float> p(0.f);
    float sum = 0;
    std::vector<engine::Disposable> subs;
    // Four subscribers add to the same sum, so one SetValue costs four callbacks.
    for (int i = 0; i < 4; ++i)
        subs.push_back(p.Subscribe([&sum](float v) { sum += v; }));
    float v = 0;
    for (auto _ : state)
        p.SetValue(v += 1.f);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReactivePropertySet);

}  // namespace
