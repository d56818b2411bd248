// Particle emission and lifetimes against their settings, checked analytically.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleSystem;
using engine::Vec3;

// Builds particle systems with known settings and compares counts, positions, sizes and colours
// with values worked out by hand. Most tests read the burst right after enabling or call Simulate
// themselves, which gives exact control of time; a few step the engine to show that its frames
// drive the same simulation. Settings must be in place before the creation batch commits, because
// a system that plays on awake emits its burst at that moment.
class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // A system whose fields are set before it is enabled, as a scene file does it.
    ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure) {
        // The batch holds back enabling until Commit, so configure runs before the first burst
        // reads the fields.
        engine::Engine::CreationBatch batch(Eng());
        auto* ps = Make("Effect")->AddComponent<ParticleSystem>();
        configure(*ps);
        batch.Commit();
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstOnPlayThenEveryParticleDiesAtItsLifetime) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p._burstCount = 25;
        p._startLifetime = 0.5f;
        p._duration = 0.2f;
    });
    EXPECT_TRUE(ps->IsPlaying()) << "plays when enabled";
    EXPECT_EQ(ps->ParticleCount(), 25u);
    // 0.49 s is past the 0.2 s cycle but short of the 0.5 s lifetime, so emission has ended while
    // all 25 particles remain. The next 0.02 s brings their age to 0.51 s and removes them.
    ps->Simulate(0.49f);
    EXPECT_EQ(ps->ParticleCount(), 25u);
    EXPECT_FALSE(ps->IsPlaying()) << "one cycle of 0.2 s, no loop";
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, EmissionRateAndLoopingBursts) {
    struct Case {
        const char* name;
        bool loop;
        int burst;
        float rate;
        float duration;
        float run;
        size_t expected;
    };
    // Expected counts are bursts plus rate times emitting time. The second case gives 5 + 20 * 0.5
    // = 15; the last runs for 3 s but emits only in its 0.5 s cycle, giving 3 + 10 * 0.5 = 8.
    const Case cases[] = {
        {"rate only, one cycle", false, 0, 10, 1.0f, 1.0f, 10},
        {"burst and rate", false, 5, 20, 0.5f, 0.5f, 15},
        {"looping bursts", true, 4, 0, 0.25f, 1.0f, 4 * 5},  // at 0, 0.25, 0.5, 0.75 and 1.0
        {"stops after its cycle", false, 3, 10, 0.5f, 3.0f, 3 + 5},
    };
    for (const Case& c : cases) {
        auto* ps = MakeSystem([&](ParticleSystem& p) {
            p._loop = c.loop;
            p._burstCount = c.burst;
            p._emissionRate = c.rate;
            p._duration = c.duration;
            // A lifetime far longer than the run and a high cap mean that nothing dies or is held
            // back, so the live count equals the number emitted.
            p._startLifetime = 100;
            p._maxParticles = 10000;
        });
        // Small steps of 1/64 s (exact in binary) over the run.
        for (int i = 0; i < static_cast<int>(c.run * 64 + 0.5f); ++i)
            ps->Simulate(1.0f / 64);
        EXPECT_EQ(ps->ParticleCount(), c.expected) << c.name;
    }
}

TEST_F(ParticleSystemTest, ParticlesFollowBallisticMotion) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p._burstCount = 1;
        p._coneAngle = 0;  // straight along the object's up axis
        p._startSpeed = 5;
        p._gravityModifier = 1;
        p._startLifetime = 10;
    });
    // The burst on enabling was emitted before this move. Clearing it and emitting again gives a
    // single particle that starts at (1, 2, 3).
    ps->Object()->SetPosition(Vec3(1, 2, 3));
    ps->Clear();
    ps->Emit(1);
    const int steps = 60;
    const float dt = 1.0f / 60;
    for (int i = 0; i < steps; ++i)
        ps->Simulate(dt);
    const auto& p = ps->Particles()[0];
    // Velocity is updated before position each step: y = v t - g dt^2 n(n+1)/2.
    const float t = steps * dt;
    // With 60 steps of 1/60 s the fall is 9.81 * 61 / 120, about 4.987, so y ends near 2.013. The
    // continuous formula would give 2.095, well outside the tolerance.
    const float expectedY = 2 + 5 * t - 9.81f * dt * dt * steps * (steps + 1) / 2;
    EXPECT_NEAR(p.position.y, expectedY, 1e-3f);
    EXPECT_NEAR(p.position.x, 1, 1e-5f);
    EXPECT_NEAR(p.position.z, 3, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 5 - 9.81f * t, 1e-3f);
}

TEST_F(ParticleSystemTest, DirectionsStayInsideTheCone) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p._burstCount = 200;
        p._coneAngle = 30;
        p._startSpeed = 2;
        p._maxParticles = 1000;
    });
    const float cosLimit = std::cos(30 * engine::math::kDeg2Rad);
    for (const auto& p : ps->Particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 2, 1e-4f);
        // Dividing the upward velocity by the speed of 2 gives the cosine of the angle from the
        // axis. Inside a 30 degree cone it is at least about 0.866. No time has been simulated, so
        // these are still the starting velocities.
        EXPECT_GE(p.velocity.y / 2, cosLimit - 1e-5f);
    }
}

TEST_F(ParticleSystemTest, CapAndStopAndColourFade) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p._burstCount = 50;
        p._maxParticles = 10;
        p._startLifetime = 1;
        p._endSizeFactor = 0;
        p._startSize = 2;
        p._loop = true;
    });
    EXPECT_EQ(ps->ParticleCount(), 10u) << "never more than the cap";
    const auto& p = ps->Particles()[0];
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 2);
    EXPECT_FLOAT_EQ(ps->ColorOf(p).a, 1);
    // At 0.8 of a 1 s life the size has gone from 2 towards 0, leaving 2 * (1 - 0.8) = 0.4. The
    // alpha starts to fade at 0.6 of life, so (1 - 0.8) / 0.4 = 0.5 remains.
    ps->Simulate(0.8f);
    EXPECT_NEAR(ps->SizeOf(ps->Particles()[0]), 0.4f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(ps->Particles()[0]).a, 0.5f, 1e-4f) << "fading over the last 40 % of life";
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "live particles finish their lives";
    // The second argument also removes the live particles, which the plain Stop above leaves to
    // run out.
    ps->Stop(true, true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p._playOnAwake = false;
        p._burstCount = 3;
    });
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0u);
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, EffectsNeverDrawFromTheGameRandomSource) {
    // The state is taken before the system exists, so both the burst of 100 on enabling and the
    // looping emission of the ten frames are covered by the comparison.
    const uint64_t before = Eng().GetRandom().State();
    MakeSystem([](ParticleSystem& p) {
        p._burstCount = 100;
        p._loop = true;
        p._emissionRate = 50;
    });
    Step(10);
    EXPECT_EQ(Eng().GetRandom().State(), before);
}

TEST_F(ParticleSystemTest, TheEngineAdvancesParticlesWithGameTime) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p._burstCount = 4;
        p._startLifetime = 0.5f;
    });
    StepSeconds(0.25);
    EXPECT_EQ(ps->ParticleCount(), 4u);
    // The total of 0.55 s is just past the 0.5 s lifetime.
    StepSeconds(0.3);
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheSystemsOfActiveChildren) {
    // One batch spans the whole tree, so play on awake is off and the hidden child is inactive
    // before any system is enabled.
    engine::Engine::CreationBatch batch(Eng());
    engine::SceneObject* root = Make("Explosion");
    auto* fire = root->AddComponent<ParticleSystem>();
    auto* smoke = Make("Smoke", root)->AddComponent<ParticleSystem>();
    auto* hidden = Make("Hidden", root)->AddComponent<ParticleSystem>();
    for (ParticleSystem* p : {fire, smoke, hidden}) {
        p->_playOnAwake = false;
        p->_burstCount = 2;
    }
    hidden->Object()->SetActive(false);
    batch.Commit();

    fire->Play(false);
    EXPECT_TRUE(fire->IsPlaying());
    EXPECT_FALSE(smoke->IsPlaying()) << "only itself when told";
    // The root is already playing here, yet the call must still reach its children.
    fire->Play();
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying()) << "inactive children are left alone";
    fire->Stop();
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_FALSE(smoke->IsPlaying());
    EXPECT_TRUE(smoke->IsAlive()) << "its particles finish their lives";
}

}  // namespace
