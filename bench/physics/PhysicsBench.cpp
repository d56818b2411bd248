// One physics step with 50, 200 and 1000 boxes, resting (asleep on the ground) and tumbling (kicked up
// with a spin every second, so they never sleep), each beside the same scene driven by raw Bullet with
// the same world settings (deferred broadphase pairing, sleeping thresholds, damping). "Layer" runs our step
// (pose sync in and out, pending forces, contact events); "Frame" runs a whole engine frame around it; "Raw"
// calls stepSimulation only.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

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

void Counters(benchmark::State& state, int64_t bodies) {
    state.counters["bodies"] = static_cast<double>(bodies);
    state.SetItemsProcessed(state.iterations());
}

template <bool Tumbling>
void BM_Layer(benchmark::State& state) {
    LayerScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i)
        scene.LayerStep(Tumbling);
    for (auto _ : state)
        scene.LayerStep(Tumbling);
    Counters(state, state.range(0));
    int asleep = 0;
    for (Rigidbody* b : scene.bodies)
        asleep += b->IsSleeping();
    state.counters["asleep"] = asleep;
}

template <bool Tumbling>
void BM_Frame(benchmark::State& state) {
    LayerScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i)
        scene.FrameStep(Tumbling);
    for (auto _ : state)
        scene.FrameStep(Tumbling);
    Counters(state, state.range(0));
}

template <bool Tumbling>
void BM_Raw(benchmark::State& state) {
    RawScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i)
        scene.Step(Tumbling);
    for (auto _ : state)
        scene.Step(Tumbling);
    Counters(state, state.range(0));
    int asleep = 0;
    for (auto& b : scene.bodies)
        asleep += b->getActivationState() == ISLAND_SLEEPING;
    state.counters["asleep"] = asleep;
}

// Each measurement runs a whole number of kick periods, so resting and tumbling phases weigh the same.
#define PHYSICS_BENCH(fn, name)          \
    BENCHMARK_TEMPLATE(fn, false)        \
        ->Name(#name "/Resting")         \
        ->Arg(50)                        \
        ->Arg(200)                       \
        ->Arg(1000)                      \
        ->Unit(benchmark::kMillisecond); \
    BENCHMARK_TEMPLATE(fn, true)         \
        ->Name(#name "/Tumbling")        \
        ->Arg(50)                        \
        ->Arg(200)                       \
        ->Arg(1000)                      \
        ->Unit(benchmark::kMillisecond)  \
        ->Iterations(500)

PHYSICS_BENCH(BM_Raw, Raw);
PHYSICS_BENCH(BM_Layer, Layer);
PHYSICS_BENCH(BM_Frame, Frame);

}  // namespace
