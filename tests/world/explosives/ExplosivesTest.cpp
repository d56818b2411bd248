// TNT and cannons: one explosion per barrel however often it is hit, the cannon's balls one tap at a
// time and the throw after the last, the ball's timing after the tap, and a ball that never explodes
// against the cannon that fired it.

#include <gtest/gtest.h>

#include "KindsFixture.h"
#include "engine/core/Scene.h"
#include "engine/fx/Audio.h"
#include "engine/fx/Haptics.h"
#include "engine/physics/Rigidbody.h"
#include "world/WorldLayers.h"
#include "world/explosives/Cannon.h"
#include "world/explosives/CannonBall.h"
#include "world/explosives/CannonShootingBehaviour.h"
#include "world/explosives/TNT.h"

namespace {

using namespace engine;
using namespace game;
using world_testing::KindsTest;

constexpr const char* kTNT = "templates/explosives/TNT.json";
constexpr const char* kCannon = "templates/explosives/Cannon.json";

class ExplosivesTest : public KindsTest {
protected:
    // As the Titan leaves an object it let go of: taken, then handed to physics where it is.
    template <typename T>
    T* Released(const char* path, const Vec3& position) {
        // The frame between placing and taking lets the object's components start before
        // OnTakenHandler is called on them. Physics gets the body last, so the fall begins with
        // the object already marked as taken.
        T* object = Place<T>(path, position);
        Step();
        object->OnTakenHandler();
        object->Rigidbody()->SetKinematic(false);
        return object;
    }
    // Like Released but without handing the body to physics, so the cannon stays in the Titan's
    // hold while it is fired.
    Cannon* HeldCannon(const Vec3& position) {
        Cannon* cannon = Place<Cannon>(kCannon, position);
        Step();
        cannon->OnTakenHandler();
        return cannon;
    }
    static CannonShootingBehaviour* Shooting(Cannon* c) { return c->GetComponent<CannonShootingBehaviour>(); }
    static CannonThrowingBehaviour* Throwing(Cannon* c) { return c->GetComponent<CannonThrowingBehaviour>(); }
    void SetUp() override {
        // The object model counts contacts only once 0.2 s of real time have passed since the start.
        StepSeconds(0.3);
    }
};

TEST_F(ExplosivesTest, TNTExplodesOnceOnASoftContactAndIsGoneEightTenthsOfASecondLater) {
    TNT* tnt = Released<TNT>(kTNT, {0, 0.15f, 0});
    Handle<SceneObject> handle(tnt->Object());
    EXPECT_TRUE(tnt->GetComponent<TNTThrowingBehaviour>()->IsActionAvailable());
    double explodedAt = -1;
    // Stepping frame by frame pins the explosion time to within one frame. The limit of 120 frames
    // is 2 s; if nothing explodes, explodedAt stays at -1 and the assertion below stops the test.
    for (int frame = 0; frame < 120 && explodedAt < 0; ++frame) {
        Step();
        if (tnt->HasExploded())
            explodedAt = Eng().GetTime().time;
    }
    ASSERT_GT(explodedAt, 0);
    ASSERT_EQ(titan.areaHits.size(), 1u);
    EXPECT_FLOAT_EQ(titan.areaHits[0].BaseDamage, 10);
    EXPECT_FLOAT_EQ(titan.areaHits[0].Force, 5 * 10);
    EXPECT_FLOAT_EQ(titan.areaHits[0].Radius, 5);
    // The barrel disappears from view at once, while its object lives on until the removal delay
    // has passed.
    EXPECT_FALSE(tnt->Object()->FindPath("Barrel")->ActiveSelf());
    EXPECT_EQ(Audio::CountPlayed("explosion"), 1u);

    // Knocked up and landing again after the debounce: still one explosion.
    StepSeconds(0.3);
    tnt->Object()->SetPosition({0, 1.5f, 0});
    // A body at rest may be asleep, and moving it does not by itself promise that it falls, so it
    // is woken explicitly.
    tnt->Rigidbody()->WakeUp();
    StepSeconds(0.4);
    EXPECT_EQ(titan.areaHits.size(), 1u);
    // About 0.7 s after the explosion, so the object must still exist, or the timing of its
    // removal below would mean nothing.
    ASSERT_TRUE(handle);
    // Ends at the removal or 1 s after the explosion. A barrel that is never removed then misses
    // the expected 0.8 s by about 0.2 s and fails the check.
    while (handle && Eng().GetTime().time < explodedAt + 1)
        Step();
    EXPECT_NEAR(Eng().GetTime().time - explodedAt, TNT::REMOVE_DELAY, 0.05);
}

TEST_F(ExplosivesTest, ACannonFiresOneBallPerTapAndIsThrownAfterItsLast) {
    Cannon* cannon = HeldCannon({0, 4, 0});
    EXPECT_TRUE(Shooting(cannon)->IsActionAvailable());
    EXPECT_TRUE(cannon->BombFuse()->ActiveSelf());
    EXPECT_EQ(Shooting(cannon)->CannonballsLeft(), 3);
    for (int shot = 1; shot <= 3; ++shot) {
        Shooting(cannon)->Shoot({0, 0, 1});
        const bool last = shot == 3;
        // The switch from shooting to throwing is checked right after the tap, before any frame is
        // stepped: the third tap closes shooting and opens throwing at once, though its ball has
        // not yet left.
        EXPECT_EQ(Shooting(cannon)->IsActionAvailable(), !last) << shot;
        EXPECT_EQ(Throwing(cannon)->IsActionAvailable(), last) << shot;
        // Longer than the fixture's animation delay of 0.5 s, so each ball is out before the next
        // tap.
        StepSeconds(0.7);
    }
    EXPECT_EQ(Shooting(cannon)->CannonballsLeft(), 0);
    // Each shot shook the camera and played a haptic impact.
    EXPECT_EQ(titan.cameraShakes.size(), 3u);
    EXPECT_EQ(titan.cameraShakes[0], Vec3(0.5f));
    EXPECT_EQ(Audio::CountPlayed("cannon_shot"), 3u);
}

TEST_F(ExplosivesTest, ACannonWithoutBallsGoesStraightToThrowing) {
    // A template built on the cannon's own, with the ball count overridden to 0. The ordinary
    // cannon placed beside it shows that the count belongs to each cannon.
    library->AddFile("templates/test/EmptyCannon.json", R"({"template": "templates/explosives/Cannon.json",
        "overrides": [{"object": "", "component": "Cannon", "field": "_cannonballCount", "value": 0}]})");
    Cannon* cannon = HeldCannon({0, 4, 0});
    Cannon* empty = Place<Cannon>("templates/test/EmptyCannon.json", {5, 4, 0});
    Step();
    empty->OnTakenHandler();
    Shooting(empty)->Shoot({0, 0, 1});
    EXPECT_FALSE(Shooting(empty)->IsActionAvailable());
    EXPECT_TRUE(Throwing(empty)->IsActionAvailable());
    // Twice the animation delay: a ball wrongly queued by the tap would have appeared by now.
    StepSeconds(1);
    EXPECT_EQ(Shooting(empty)->LastBall(), nullptr);
    EXPECT_TRUE(Shooting(cannon)->IsActionAvailable());
}

TEST_F(ExplosivesTest, TheBallIsMadeAtTheMuzzleTheShotDelayAfterTheTapAndLaunchedAFrameLater) {
    // Two delays show that the wait is taken from the Titan's AnimationDelay and is not a
    // constant; 0.5 alone would match the fixture's default.
    for (float delay : {0.5f, 0.3f}) {
        titan.animationDelay = delay;
        Cannon* cannon = HeldCannon({0, 4, 0});
        const double tapped = Eng().GetTime().time;
        // Aimed forward and down at 45 degrees, so that the ball reaches the ground well within
        // the 2 s stepped below.
        Shooting(cannon)->Shoot(glm::normalize(Vec3(0, -1, 1)));
        while (!Shooting(cannon)->LastBall() && Eng().GetTime().time < tapped + 2)
            Step();
        CannonBall* ball = Shooting(cannon)->LastBall();
        ASSERT_NE(ball, nullptr);
        // The clock moves in whole frames, so the ball may appear up to a frame off; one and a
        // half frames, 0.025 s, are allowed.
        EXPECT_NEAR(Eng().GetTime().time - tapped, delay, 1.5 / 60) << delay;
        EXPECT_TRUE(glm::length(ball->Object()->Position() - cannon->CannonballSpawnTransform()->Position()) <
                    1e-3);
        // In its first frame the ball is held still at the muzzle and already knows its cannon;
        // only the next frame gives it to physics.
        EXPECT_TRUE(ball->Rigidbody()->IsKinematic());
        EXPECT_EQ(ball->FiredBy(), cannon);
        Step();
        EXPECT_FALSE(ball->Rigidbody()->IsKinematic());
        EXPECT_TRUE(WorldLayers::IsOn(*ball->Object(), WorldLayers::Interactable));
        // It explodes where it lands and is gone.
        Handle<SceneObject> handle(ball->Object());
        StepSeconds(2);
        EXPECT_FALSE(handle);
        ASSERT_EQ(titan.areaHits.size(), 1u);
        EXPECT_FLOAT_EQ(titan.areaHits[0].BaseDamage, 20);
        EXPECT_NEAR(titan.areaHits[0].CenterPos.y, 0, 0.5);
        // The next delay expects exactly one area hit and a cannon of its own, so the record is
        // emptied and the old cannon removed.
        titan.areaHits.clear();
        Destroy(cannon->Object());
        Step();
    }
}

TEST_F(ExplosivesTest, TheBallNeverExplodesAgainstTheCannonThatFiredIt) {
    Cannon* cannon = HeldCannon({0, 4, 0});
    // Fired straight back into its own cannon: it bounces off and explodes on the ground.
    Shooting(cannon)->Shoot({0, -0.2f, -1});
    StepSeconds(1);
    // The ball was made about 0.5 s after the tap and has had as long again to meet the cannon.
    // That it still exists is the point of the test; a counted contact would have used it up.
    Handle<CannonBall> ball(Shooting(cannon)->LastBall());
    ASSERT_TRUE(ball);
    StepSeconds(3);
    EXPECT_FALSE(ball);
    ASSERT_EQ(titan.areaHits.size(), 1u);
    EXPECT_FLOAT_EQ(titan.areaHits[0].BaseDamage, 20);
    // The cannon hangs at height 4, so an explosion below 0.5 can only have happened at the
    // ground.
    EXPECT_LT(titan.areaHits[0].CenterPos.y, 0.5f);
}

TEST_F(ExplosivesTest, AThrownCannonHitsOnEveryProcessedContactAndStays) {
    Cannon* cannon = Released<Cannon>(kCannon, {0, 3, 0});
    Handle<SceneObject> handle(cannon->Object());
    // No sideways motion, so the cannon simply drops from 3 and its landing supplies the contacts.
    cannon->Rigidbody()->SetVelocity({0, 0, 0});
    StepSeconds(2);
    ASSERT_GE(titan.areaHits.size(), 1u);
    EXPECT_FLOAT_EQ(titan.areaHits[0].Force, 30 * 10);
    EXPECT_FLOAT_EQ(cannon->Rigidbody()->AngularDrag(), 0.9f);
    // A single landing may give several hits, so the number is noted here and only has to grow
    // after the second drop. Unlike TNT, the cannon has no final explosion, and its object has to
    // outlast both landings.
    const size_t first = titan.areaHits.size();
    cannon->Object()->SetPosition({0, 3, 0});
    cannon->Rigidbody()->WakeUp();
    StepSeconds(2);
    EXPECT_GT(titan.areaHits.size(), first);
    EXPECT_TRUE(handle);
}

}  // namespace
