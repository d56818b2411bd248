// The crowd update with 50, 200 and 1000 agents, through our agents and through a bare DetourCrowd on the
// same mesh with the same agent settings; and the bake of a 100 x 100 m level.

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavCache.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/detail/NavMeshImpl.h"

using namespace engine;

namespace {

// Times navmesh baking, loading a bake from the cache, carving an obstacle, and moving a crowd,
// all on the level that Level() generates. The two crowd types offer the same cycle: the
// constructor places agents and gives them goals, the benchmark steps the crowd by kDt, and
// Retarget hands out new goals. Both crowds warm up before the timed loop. Random positions come
// from Lcg with fixed seeds, so a run can be repeated.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kHalf = 45.0f;  // agents and goals stay inside [-45, 45]² of the 100 x 100 m level

// A small fixed generator, so both variants see the same positions and goals.
struct Lcg {
    // Unsigned arithmetic wraps at 32 bits, which gives the generator its modulus.
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and
        // stays below 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    // Takes two draws, so an extra call anywhere shifts all later positions from the same
    // generator.
    Vec3 Point() { return Vec3(-kHalf + 2 * kHalf * Next(), 0, -kHalf + 2 * kHalf * Next()); }
};

// 100 x 100 m of ground with 40 houses standing on it.
NavGeometry Level(std::vector<NavObstacleBox>* houses = nullptr) {
    NavGeometry g;
    g.AddPlane(Mat4(1), Vec3(0), Vec2(100, 100));
    // Seeded afresh on each call, so every benchmark gets the same 40 houses.
    Lcg rng{7};
    for (int i = 0; i < 40; ++i) {
        const Vec3 c = rng.Point();
        // The centre is raised by half the 3 m height, so the house stands on the ground plane.
        g.AddBox(Mat4(1), c + Vec3(0, 1.5f, 0), Vec3(4, 3, 4));
        if (houses)
            houses->push_back({c + Vec3(0, 1.5f, 0), Vec3(2, 1.5f, 2), 0});
    }
    return g;
}

void BM_NavBake100m(benchmark::State& state) {
    const NavGeometry level = Level();
    NavBuildOptions options;
    // With the cache on, later iterations could load the first result instead of baking.
    options.useCache = false;
    options.threads = static_cast<int>(state.range(0));
    int tiles = 0;
    for (auto _ : state) {
        NavBuildReport report;
        auto mesh = NavMeshData::Build(level, NavBakeSettings{}, options, &report);
        benchmark::DoNotOptimize(mesh);
        tiles = report.tiles;
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_NavBake100m)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_NavLoadFromCache100m(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "titan-nav-bench-cache";
    // Must come before the first Build, so that the benchmark's files go to its own temporary
    // directory.
    NavCache::SetDirectoryOverride(dir);
    const NavGeometry level = Level();
    NavMeshData::Build(level, NavBakeSettings{});  // writes the file
    for (auto _ : state) {
        NavBuildReport report;
        auto mesh = NavMeshData::Build(level, NavBakeSettings{}, {}, &report);
        // Guards the measurement: a mesh that was baked again would be timed as if it were a load.
        if (!report.fromCache)
            state.SkipWithError("cache not used");
        benchmark::DoNotOptimize(mesh);
    }
    // The error code overload keeps a failed removal from throwing, so the override is still
    // cleared for the benchmarks that follow.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    NavCache::SetDirectoryOverride(std::nullopt);
}
BENCHMARK(BM_NavLoadFromCache100m)->Unit(benchmark::kMillisecond);

// Switching a trunk-sized obstacle on and off: the tiles it touches are rebuilt each time.
void BM_ObstacleCarve(benchmark::State& state) {
    NavBuildOptions options;
    options.useCache = false;
    auto mesh = NavMeshData::Build(Level(), NavBakeSettings{}, options);
    // Sizes are half extents, as for the houses in Level, so the trunk is 6 m long and 0.6 m high,
    // and its centre at 0.3 rests it on the ground.
    const NavObstacleBox trunk{Vec3(1, 0.3f, 1), Vec3(3, 0.3f, 0.3f), 0.4f};
    for (auto _ : state) {
        const uint32_t id = mesh->AddObstacle(trunk);
        // An update follows each change, so one iteration pays for both the carving and the
        // restoring, and the next starts without the obstacle.
        mesh->Update(1 << 20);
        mesh->RemoveObstacle(id);
        mesh->Update(1 << 20);
    }
}
BENCHMARK(BM_ObstacleCarve)->Unit(benchmark::kMillisecond);

// ---- crowd ----

struct OurCrowd {
    Engine engine;
    std::shared_ptr<NavWorld> world;
    std::vector<NavMeshAgent*> agents;
    Lcg rng{42};

    explicit OurCrowd(int count) {
        Scene& scene = engine.CreateScene("Bench");
        engine.SetActiveScene(&scene);
        NavBuildOptions options;
        options.useCache = false;
        world = NavWorld::For(engine);
        // The mesh has to be in place before agents are added, because the loop below asks each
        // one at once whether it is on it.
        world->SetMesh(NavMeshData::Build(Level(), engine.Project().nav, options), scene.Id());
        while (static_cast<int>(agents.size()) < count) {
            SceneObject* o = engine.CreateObject("Agent");
            o->SetPosition(rng.Point());
            auto* a = o->AddComponent<NavMeshAgent>();
            if (!a->IsOnNavMesh()) {  // inside a house
                engine.Destroy(o);
                continue;
            }
            a->SetDestination(rng.Point());
            agents.push_back(a);
        }
        engine.Frame();  // destroyed strays go
    }
    // Gives a new goal to agents within 1 m of theirs, measured on the ground plane, so the crowd
    // keeps walking instead of settling down.
    void Retarget() {
        for (auto* a : agents) {
            const Vec3 d = a->Object()->Position() - a->Destination();
            if (d.x * d.x + d.z * d.z < 1.0f)
                a->SetDestination(rng.Point());
        }
    }
};

struct RawCrowd {
    std::shared_ptr<NavMeshData> mesh;
    dtCrowd* crowd = dtAllocCrowd();
    std::vector<int> agents;
    Lcg rng{42};
    dtQueryFilter filter;

    RawCrowd(int count, int capacity, const NavBakeSettings& settings) {
        NavBuildOptions options;
        options.useCache = false;
        mesh = NavMeshData::Build(Level(), settings, options);
        auto& impl = mesh->Internals();
        // The crowd gets a plain pointer to the navmesh, so the mesh member must outlive it.
        crowd->init(capacity, std::max(1.0f, settings.agentRadius * 2), impl.navMesh.get());
        // Same avoidance level as the agents' default (medium).
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 2;
        // Stored in slot 1, which obstacleAvoidanceType selects below; slot 0 keeps its defaults.
        crowd->setObstacleAvoidanceParams(1, &p);
        dtCrowdAgentParams ap{};
        ap.radius = 0.5f;
        ap.height = 2.0f;
        ap.maxAcceleration = 8.0f;
        ap.maxSpeed = 3.5f;
        // With a radius of 0.5 this looks 6 m around for neighbours, and the next line gives 15 m
        // for path optimisation.
        ap.collisionQueryRange = ap.radius * 12;
        ap.pathOptimizationRange = ap.radius * 30;
        ap.separationWeight = 2.0f;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        ap.obstacleAvoidanceType = 1;
        const float placeExtents[3] = {1.0f, 2.0f, 1.0f};
        while (static_cast<int>(agents.size()) < count) {
            const Vec3 p0 = rng.Point();
            dtPolyRef ref = 0;
            float nearest[3];
            // Passes the Vec3 as three consecutive floats starting at x. A ref still 0 afterwards
            // means no polygon lay within the extents, and another point is drawn.
            impl.query->findNearestPoly(&p0.x, placeExtents, &filter, &ref, nearest);
            if (!ref)
                continue;
            const int idx = crowd->addAgent(nearest, &ap);
            agents.push_back(idx);
            Target(idx);
        }
    }
    // Runs before the members are destroyed, so the crowd goes while its mesh still exists.
    ~RawCrowd() { dtFreeCrowd(crowd); }
    void Target(int idx) {
        const Vec3 goal = rng.Point();
        // Reaches further than the placement search, so a goal inside a house can still snap to
        // mesh nearby. If nothing is found, the agent keeps its old target and Retarget tries
        // again.
        const float extents[3] = {3.0f, 4.0f, 3.0f};
        dtPolyRef ref = 0;
        float nearest[3];
        mesh->Internals().query->findNearestPoly(&goal.x, extents, &filter, &ref, nearest);
        if (ref)
            crowd->requestMoveTarget(idx, ref, nearest);
    }
    void Retarget() {
        for (int idx : agents) {
            const dtCrowdAgent* a = crowd->getAgent(idx);
            const float dx = a->npos[0] - a->targetPos[0], dz = a->npos[2] - a->targetPos[2];
            if (dx * dx + dz * dz < 1.0f)
                Target(idx);
        }
    }
};

void BM_CrowdUpdate_Ours(benchmark::State& state) {
    OurCrowd crowd(static_cast<int>(state.range(0)));
    // Two simulated seconds, so the first burst of path requests stays out of the timing.
    for (int i = 0; i < 120; ++i) {  // paths found, agents under way
        crowd.world->Update(kDt);
        crowd.Retarget();
    }
    for (auto _ : state) {
        crowd.world->Update(kDt);
        crowd.Retarget();
    }
    state.counters["agents"] = static_cast<double>(crowd.world->AgentsOnMesh());
}

void BM_CrowdUpdate_RawDetour(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Doubles until all agents fit: 50 and 200 stay at 256, while 1000 goes through 512 to 1024.
    int capacity = 256;
    while (capacity < count)
        capacity *= 2;
    RawCrowd crowd(count, capacity, NavBakeSettings{});
    for (int i = 0; i < 120; ++i) {
        crowd.crowd->update(kDt, nullptr);
        crowd.Retarget();
    }
    for (auto _ : state) {
        crowd.crowd->update(kDt, nullptr);
        crowd.Retarget();
    }
    state.counters["agents"] = static_cast<double>(crowd.agents.size());
}

// Side by side for each count.
BENCHMARK(BM_CrowdUpdate_Ours)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdUpdate_RawDetour)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdUpdate_Ours)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdUpdate_RawDetour)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdUpdate_Ours)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdUpdate_RawDetour)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
