// Two identical runs give the same state after 600 steps.

#include <cstring>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Simulates the same pile of forty tumbling bodies twice and compares a single hash of the final
// states. RunPile builds the scene, runs it and passes every body's position, rotation and
// velocity through Mix, which chains the raw bytes into the running hash. Because bytes are
// compared and not values, there is no tolerance: even 0 and -0 would count as different.
uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

uint64_t RunPile() {
    // Each run has an engine of its own, so no simulation state is handed from the first to the
    // second.
    Engine engine(OneStepPerFrame());
    Scene& scene = engine.CreateScene("Pile");
    engine.SetActiveScene(&scene);
    SceneObject* ground = engine.CreateObject("Ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = engine.CreateObject("Body" + std::to_string(i));
        // Body 5, for example, starts at x -0.3, y 5 and z 1.
        o->SetPosition({(i % 4) * 0.7f - 1, 1 + i * 0.8f, (i % 3) * 0.5f});
        o->SetEulerAngles({i * 17.0f, i * 29.0f, 0});
        auto* body = o->AddComponent<Rigidbody>();
        if (i % 2) {
            o->AddComponent<BoxCollider>()->SetSize({0.8f, 0.5f, 0.6f});
        } else {
            o->AddComponent<SphereCollider>()->SetRadius(0.35f);
        }
        body->AddTorque({i * 0.1f, 0, 0.2f}, ForceMode::VelocityChange);
        bodies.push_back(body);
    }
    engine.RunFrames(600);
    uint64_t hash = 1469598103934665603ull;
    for (Rigidbody* b : bodies) {
        const Vec3 p = b->Object()->Position();
        const Quat r = b->Object()->Rotation();
        const Vec3 v = b->Velocity();
        hash = Mix(hash, &p, sizeof p);
        hash = Mix(hash, &r, sizeof r);
        hash = Mix(hash, &v, sizeof v);
    }
    return hash;
}

TEST(DeterminismTest, TwoIdenticalRunsGiveTheSameStateHashAfter600Steps) {
    const uint64_t first = RunPile();
    const uint64_t second = RunPile();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace physics_test
