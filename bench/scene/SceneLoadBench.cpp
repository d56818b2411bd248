// Loading and instantiating a scene of 500 objects with 3 components each (parse, build, read fields,
// resolve references, OnCreate/OnEnable). Goal: under 20 ms in a release build.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneFile.h"

namespace {

using namespace engine;

// The names given to the visitor must match the keys that MakeScene writes under "fields". A
// rename has to be made in both places.
class BenchHealth : public Behaviour {
    TITAN_CLASS(BenchHealth)
public:
    int _health = 100;
    float _armor = 0;
    std::string _label;
    void Fields(FieldVisitor& f) override {
        f.Field("_health", _health);
        f.Field("_armor", _armor);
        f.Field("_label", _label);
    }
};

class BenchMover : public Behaviour {
    TITAN_CLASS(BenchMover)
public:
    Vec3 _velocity{0};
    // Four components in memory, but the generated text gives three numbers, [0, 45, 0], so
    // loading this field includes a conversion as well as a read.
    Quat _turn{1, 0, 0, 0};
    // Filled from a list of three numbers, which makes the load handle a container as well as
    // single values.
    std::vector<float> _steps;
    void Fields(FieldVisitor& f) override {
        f.Field("_velocity", _velocity);
        f.Field("_turn", _turn);
        f.Field("_steps", _steps);
    }
};

class BenchLink : public Behaviour {
    TITAN_CLASS(BenchLink)
public:
    // MakeScene writes the same path into both handles. This one has to resolve it to the object,
    // the next one to the BenchHealth component on that object.
    Handle<SceneObject> _next;
    Handle<BenchHealth> _health;
    Color _tint;
    void Fields(FieldVisitor& f) override {
        f.Field("_next", _next);
        f.Field("_health", _health);
        f.Field("_tint", _tint);
    }
};

// 50 roots with 9 children each: 500 objects, each with the three components above.
std::string MakeScene() {
    std::string s = "{\"objects\": [\n";
    for (int r = 0; r < 50; ++r) {
        // Returns the object with its closing brace left off, so the caller can either append
        // "children" or close it at once. The number i becomes the x position, the rotation
        // (modulo 360) and the health: child C4 of Root3 gets 3 * 10 + 4 + 1 = 35.
        auto object = [&](const std::string& name, int i, const std::string& next) {
            std::string o = "{\"name\": \"" + name + "\", \"transform\": {\"position\": [" +
                            std::to_string(i) + ", 0, 1], \"rotation\": [0, " + std::to_string(i % 360) +
                            ", 0]}, \"components\": [";
            o += "{\"class\": \"BenchHealth\", \"fields\": {\"_health\": " + std::to_string(i) +
                 ", \"_armor\": 0.5, \"_label\": \"unit\"}},";
            o += "{\"class\": \"BenchMover\", \"fields\": {\"_velocity\": [1, 0, 2], \"_turn\": [0, 45, 0], "
                 "\"_steps\": [0.1, 0.2, 0.3]}},";
            o += "{\"class\": \"BenchLink\", \"fields\": {\"_next\": \"" + next + "\", \"_health\": \"" +
                 next + "\", \"_tint\": \"#FF8000\"}}]";
            return o;
        };
        // A root links to its first child, as in "Root3/C0", and its children link back to
        // "Root3". References therefore point both forward and backward in the text.
        const std::string root = "Root" + std::to_string(r);
        s += object(root, r * 10, root + "/C0") + ", \"children\": [";
        for (int c = 0; c < 9; ++c) {
            if (c > 0)
                s += ", ";
            s += object("C" + std::to_string(c), r * 10 + c + 1, root) + "}";
        }
        s += "]}";
        // JSON allows no comma after the last element, so root 49 gets only a newline. The
        // template benchmark below searches for this comma and newline to find where the first
        // root ends, so the separator must stay in step with it.
        s += r + 1 < 50 ? ",\n" : "\n";
    }
    return s + "]}";
}

void BM_LoadScene500x3(benchmark::State& state) {
    ClassRegistry& registry = ClassRegistry::Global();
    RegisterCoreClasses(registry);
    // The scene text names components by class, so the three classes must be registered before
    // anything is built from it.
    registry.RegisterComponent<BenchHealth>({"Behaviour"});
    registry.RegisterComponent<BenchMover>({"Behaviour"});
    registry.RegisterComponent<BenchLink>({"Behaviour"});
    log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    AssetLibrary library("assets");
    const std::string text = MakeScene();
    size_t objects = 0;
    for (auto _ : state) {
        Scene& scene = engine.CreateScene("Bench");
        DataErrors errors;
        if (!BuildSceneFromText(engine, library, text, "bench.json", scene, errors)) {
            state.SkipWithError(errors.ToString().c_str());
            break;
        }
        // Read before the unload below, after which the scene reference must not be used.
        objects = scene.ObjectCount();
        // Only the build is timed. The unload and the frame that completes it run with the clock
        // stopped, so each iteration starts without the previous 500 objects.
        state.PauseTiming();
        engine.UnloadScene(scene);
        engine.Frame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadScene500x3)->Unit(benchmark::kMillisecond);

// One template of 10 objects with 3 components each, instantiated the way game code spawns.
void BM_InstantiateTemplate10x3(benchmark::State& state) {
    // The registration is repeated here because a benchmark filter can run this function without
    // the one above.
    ClassRegistry& registry = ClassRegistry::Global();
    RegisterCoreClasses(registry);
    registry.RegisterComponent<BenchHealth>({"Behaviour"});
    registry.RegisterComponent<BenchMover>({"Behaviour"});
    registry.RegisterComponent<BenchLink>({"Behaviour"});
    log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    Scene& scene = engine.CreateScene("Bench");
    AssetLibrary library("assets");
    std::string scene50 = MakeScene();
    // The first root of the generated scene, with its paths made relative to the template's root.
    const size_t start = scene50.find("{\"name\": \"Root0\"");
    // The range runs from the root's opening brace to just before the separator, so the cut text
    // is one complete object with its nine children.
    const size_t end = scene50.find(",\n{\"name\": \"Root1\"");
    std::string text = scene50.substr(start, end - start);
    // Both search patterns are 10 characters long, quotes included, which is the length passed to
    // replace. Each loop ends because its replacement no longer contains the pattern. References
    // to the first child become "C0", and the children's links back to the root become an empty
    // path.
    for (size_t at; (at = text.find("\"Root0/C0\"")) != std::string::npos;)
        text.replace(at, 10, "\"C0\"");
    for (size_t at; (at = text.find(": \"Root0\",")) != std::string::npos;)
        text.replace(at, 10, ": \"\",");
    // The text is added to the library under the path that the reference names, so the two strings
    // must be equal.
    library.AddFile("templates/Unit.json", text);
    TemplateRef ref;
    ref.path = "templates/Unit.json";
    int made = 0;
    for (auto _ : state) {
        SceneObject* root = Instantiate(ref, Vec3(1, 0, 1), Quat(1, 0, 0, 0));
        if (!root) {
            state.SkipWithError("instantiate failed");
            break;
        }
        ++made;
        state.PauseTiming();
        // Runs a frame after every 100 spawns, outside the timing. With 250 spawns that means
        // frames at 100 and 200, and the one after the loop follows the last 50.
        if (made % 100 == 0)
            engine.Frame();
        engine.Destroy(root);
        state.ResumeTiming();
    }
    engine.Frame();
    (void)scene;
}
BENCHMARK(BM_InstantiateTemplate10x3)->Unit(benchmark::kMicrosecond);

}  // namespace
