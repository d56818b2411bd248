// One physics step with 50, 200 and 1000 boxes, resting (asleep on the ground) and tumbling (kicked up
// with a spin every second, so they never sleep), each beside the same scene driven by raw Bullet with
// the same world settings (deferred broadphase pairing, sleeping thresholds, damping). "Layer" runs our step
// (pose sync in and out, pending forces, contact events) and "Frame" a whole engine frame around it, each
// beside raw Bullet's stepSimulation in turns; both report their own and the raw step's median and 99th
// percentile and the ratio of the medians.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
constexpr int kKickEvery = 50;
constexpr int kSettleSteps = 300;

Vec3 GridSpot(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    return {(i % side) * 1.5f - side * 0.75f, 0.5f, (i / side) * 1.5f - side * 0.75f};
}

Vec3 Kick(int i) {
    return {0, 3.0f + (i % 5) * 0.5f, 0};
}
Vec3 Spin(int i) {
    return {(i % 7) * 0.3f, 1.0f, (i % 3) * 0.4f};
}

// ---------------------------------------------------------------- our layer

struct LayerScene {
    std::unique_ptr<Engine> engine;
    std::vector<Rigidbody*> bodies;
    physics_internal::World* world = nullptr;
    int step = 0;

    explicit LayerScene(int count) {
        EngineOptions options;
        options.headlessFrameTime = kDt;
        engine = std::make_unique<Engine>(options);
        engine->SetActiveScene(&engine->CreateScene("Bench"));
        SceneObject* ground = engine->CreateObject("Ground");
        ground->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        for (int i = 0; i < count; ++i) {
            SceneObject* o = engine->CreateObject("Box");
            o->SetPosition(GridSpot(i, count));
            bodies.push_back(o->AddComponent<Rigidbody>());
            o->AddComponent<BoxCollider>();
        }
        world = &physics_internal::World::Of(*engine);
    }
    void KickIfDue(bool tumbling) {
        if (!tumbling || step % kKickEvery != 0)
            return;
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->AddForce(Kick(static_cast<int>(i)), ForceMode::VelocityChange);
            bodies[i]->AddTorque(Spin(static_cast<int>(i)), ForceMode::VelocityChange);
        }
    }
    void LayerStep(bool tumbling) {
        KickIfDue(tumbling);
        world->Step(kDt);
        world->DeliverContacts();
        ++step;
    }
    void FrameStep(bool tumbling) {
        KickIfDue(tumbling);
        engine->Frame();
        ++step;
    }
};

// ---------------------------------------------------------------- raw Bullet

struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(50, 0.5f, 50)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btCollisionObject> ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int step = 0;

    explicit RawScene(int count) {
        broadphase.m_deferedcollide = true;  // as the layer's world
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(ground.get());
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const Vec3 p = GridSpot(i, count);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setSleepingThresholds(0.1f, 0.15f);
            body->setDamping(0, 1 - std::pow(1 - 0.05f * kDt, 1 / kDt));
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    void Step(bool tumbling) {
        if (tumbling && step % kKickEvery == 0) {
            for (size_t i = 0; i < bodies.size(); ++i) {
                const Vec3 k = Kick(static_cast<int>(i));
                const Vec3 s = Spin(static_cast<int>(i));
                btRigidBody& b = *bodies[i];
                b.setLinearVelocity(b.getLinearVelocity() + btVector3(k.x, k.y, k.z));
                b.setAngularVelocity(b.getAngularVelocity() + btVector3(s.x, s.y, s.z));
                b.activate(true);
            }
        }
        world.stepSimulation(kDt, 0, kDt);
        ++step;
    }
};

// Median and 99th percentile, in milliseconds.
double Percentile(std::vector<double> ms, double p) {
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * p))];
}

template <typename Step>
void TimedSteps(int steps, std::vector<double>& ms, Step&& step) {
    for (int i = 0; i < steps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
}

// Our step (or a whole engine frame) beside raw Bullet's, in turns of one kick period each, so a machine
// whose speed drifts (other work on it) slows both alike; the ratio of the medians is the layer's cost.
template <bool Tumbling, bool WholeFrame>
void BM_Layer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    LayerScene layer(count);
    RawScene raw(count);
    auto ours = [&] {
        WholeFrame ? layer.FrameStep(Tumbling) : layer.LayerStep(Tumbling);
    };
    for (int i = 0; i < kSettleSteps; ++i) {
        ours();
        raw.Step(Tumbling);
    }
    std::vector<double> layerMs, rawMs;
    for (auto _ : state) {
        TimedSteps(kKickEvery, rawMs, [&] { raw.Step(Tumbling); });
        const size_t first = layerMs.size();
        TimedSteps(kKickEvery, layerMs, ours);
        double sum = 0;
        for (size_t i = first; i < layerMs.size(); ++i)
            sum += layerMs[i];
        state.SetIterationTime(sum / kKickEvery / 1000);
    }
    int asleep = 0;
    for (Rigidbody* b : layer.bodies)
        asleep += b->IsSleeping();
    int rawAsleep = 0;
    for (auto& b : raw.bodies)
        rawAsleep += b->getActivationState() == ISLAND_SLEEPING;
    state.counters["bodies"] = count;
    state.counters["asleep"] = asleep;
    state.counters["raw_asleep"] = rawAsleep;
    state.counters["median_ms"] = Percentile(layerMs, 0.5);
    state.counters["p99_ms"] = Percentile(layerMs, 0.99);
    state.counters["raw_median_ms"] = Percentile(rawMs, 0.5);
    state.counters["raw_p99_ms"] = Percentile(rawMs, 0.99);
    state.counters["raw_ratio"] = Percentile(layerMs, 0.5) / std::max(1e-9, Percentile(rawMs, 0.5));
}

// Each iteration is one kick period (50 steps) of each side. Goals: the layer within 1.10 times raw
// Bullet resting and 1.05 times tumbling.
#define PHYSICS_BENCH(name, frame)             \
    BENCHMARK_TEMPLATE(BM_Layer, false, frame) \
        ->Name(#name "/Resting")               \
        ->Arg(50)                              \
        ->Arg(200)                             \
        ->Arg(1000)                            \
        ->Iterations(100)                      \
        ->UseManualTime()                      \
        ->Unit(benchmark::kMillisecond);       \
    BENCHMARK_TEMPLATE(BM_Layer, true, frame)  \
        ->Name(#name "/Tumbling")              \
        ->Arg(50)                              \
        ->Arg(200)                             \
        ->Arg(1000)                            \
        ->Iterations(20)                       \
        ->UseManualTime()                      \
        ->Unit(benchmark::kMillisecond)

PHYSICS_BENCH(Layer, false);
PHYSICS_BENCH(Frame, true);

}  // namespace
