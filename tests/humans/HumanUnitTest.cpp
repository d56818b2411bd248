// The human unit: knocked over and standing up, what can be taken, death and the fall out of the world
// each counted once, the thrown human's landing, the sound of its spears and arrows leaving.

#include <gtest/gtest.h>

#include "HumansFixture.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "humans/HumanBullet.h"
#include "humans/HumanTrigger.h"
#include "support/Collisions.h"
#include "world/WorldLayers.h"

namespace {

using namespace engine;
using namespace game;
using humans_testing::HumansTest;

// Puts single humans through knocks, deaths, throws and shots, and checks their state and the kill
// count kept in the shared humans object. Knock builds the collision that ApplyCollision takes: a
// small damage only knocks a human over, a large one kills it. The world tests call BuildLevel
// before making humans, then step two frames before acting on them. Since a death can be reported
// in several ways, by damage, by a fall or by a landing, the counts are checked after repeated
// causes too.
CollisionInfo Knock(float damage) {
    return testing_support::Collision(damage);
}

// Needs no world: the choice depends only on the direction of the hips.
TEST(StandUpChoice, FaceUpRisesWithStandUpFaceDownWithStandUp2) {
    struct Case {
        Vec3 hipsForward;
        const char* trigger;
        float delay;
    } cases[] = {
        {{0, 1, 0}, "StandUp", 1.45f},   {{0, 0.2f, 0.98f}, "StandUp", 1.45f},
        {{1, 0, 0}, "StandUp", 1.45f},  // on its side counts as face up
        {{0, -1, 0}, "StandUp2", 1.18f}, {{0, -0.1f, 0.99f}, "StandUp2", 1.18f},
    };
    for (const Case& c : cases) {
        float delay = 0;
        // The sign of the upward part decides: 0.2 and exactly 0 give StandUp, -0.1 gives
        // StandUp2. The delay comes back through the second argument and starts at 0, so a choice
        // that left it unset would fail.
        EXPECT_STREQ(HumanTrigger::ChooseStandUp(c.hipsForward, delay), c.trigger);
        EXPECT_FLOAT_EQ(delay, c.delay);
    }
}

TEST_F(HumansTest, AKnockedOverHumanRisesAfterThreeSecondsAndTheChosenStandUp) {
    BuildLevel();
    Human* human = MakeHuman(HumanType::Human, {0, 0, 0});
    ASSERT_NE(human, nullptr);
    Step(2);
    const double hitAt = Time::TimeSinceStart();
    human->ApplyCollision(Knock(1));
    EXPECT_TRUE(human->IsDamaged());
    double roseAt = -1;
    // The longest expected rise is 3 + 1.45 + 0.15 = 4.6 s, so 8 s ends the loop only when the
    // human never gets up.
    while (Time::TimeSinceStart() - hitAt < 8) {
        Step();
        if (!human->IsDamaged()) {
            roseAt = Time::TimeSinceStart();
            break;
        }
    }
    ASSERT_GT(roseAt, 0) << "never stood up";
    // How the body comes to lie is left to the simulation, so the test reads which stand-up was
    // chosen and derives the expected delay from it.
    const std::string chosen = human->GetHumanTrigger()->LastStandUp();
    const double delay = chosen == "StandUp" ? 1.45 : 1.18;
    ASSERT_FALSE(chosen.empty());
    // The routine waits at least 3 s, turns the root on the next frame, then plays the chosen stand-up.
    EXPECT_GE(roseAt - hitAt, 3.0 + delay);
    EXPECT_LE(roseAt - hitAt, 3.0 + delay + 0.15);
    EXPECT_FALSE(human->IsIgnoreCollisions());
    EXPECT_TRUE(human->IsMoving());
}

TEST_F(HumansTest, AKnockedOverHumanCannotBeTakenUntilItStandsAndADeadOneNever) {
    BuildLevel();
    Human* knocked = MakeHuman(HumanType::Human, {0, 0, 0});
    Human* dead = MakeHuman(HumanType::Human, {3, 0, 0});
    Step(2);
    EXPECT_TRUE(knocked->TryGet());
    knocked->ApplyCollision(Knock(1));
    dead->ApplyCollision(Knock(100));
    EXPECT_FALSE(knocked->TryGet());
    EXPECT_FALSE(dead->TryGet());
    StepSeconds(2);
    EXPECT_FALSE(knocked->TryGet()) << "still lying";
    // Six seconds after the knock in all, beyond the longest stand-up of about 4.6 s.
    StepSeconds(4);
    EXPECT_TRUE(knocked->TryGet()) << "back on its feet";
    EXPECT_FALSE(dead->TryGet());
    // The same wait must not have started a stand-up on the corpse.
    EXPECT_FALSE(dead->GetHumanTrigger()->IsStandingUp());
}

TEST_F(HumansTest, DeathAndAFallBelowTheWorldAreEachCountedOnce) {
    BuildLevel();
    Human* killed = MakeHuman(HumanType::Human, {0, 0, 0});
    Human* fallen = MakeHuman(HumanType::Human, {4, 0, 0});
    Human* both = MakeHuman(HumanType::Human, {-4, 0, 0});
    Step(2);
    ASSERT_EQ(humans->HumanListSize(), 3u);

    killed->ApplyDamage(killed->RemainHp());  // exactly its hit points: fatal
    EXPECT_FALSE(killed->IsAlive());
    EXPECT_TRUE(killed->IsIgnoreDamage());
    EXPECT_EQ(humans->KilledHumansCount(), 1);

    // The hips are moved, not the root: the fall is judged by their height, and one frame is
    // enough to count it.
    fallen->HipsTransform()->SetPosition({4, -11, 0});
    Step();
    EXPECT_EQ(humans->KilledHumansCount(), 2);

    // Already fatal, since a landing's 10 points kill a fresh human. The fall and the second blow
    // then strike a corpse, so the total goes from 2 to 3 and no further.
    both->ApplyDamage(50);
    both->HipsTransform()->SetPosition({-4, -12, 0});
    Step(3);
    both->ApplyDamage(50);  // a corpse hit again
    Step(3);
    EXPECT_EQ(humans->KilledHumansCount(), 3);
    EXPECT_EQ(humans->HumanListSize(), 0u);
}

TEST_F(HumansTest, AThrownHumansLandingHurtsItOncePerThrow) {
    BuildLevel();
    Human* human = MakeHuman(HumanType::Human, {0, 0, 0});
    Step(2);
    human->SetRemainHp(25);  // a later location's extra hit points let it survive the landing
    human->OnStartTakeHandler();
    HumanBullet* bullet = human->GetHumanBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->Object()->ActiveInHierarchy());
    Contact landing;
    bullet->ProcessCollisionActive(landing);
    // The second contact of the same throw is ignored: 25 - 10 leaves 15, where two hurts would
    // leave 5.
    bullet->ProcessCollisionActive(landing);
    EXPECT_FLOAT_EQ(human->RemainHp(), 15);
    EXPECT_TRUE(human->IsIgnoreCollisions());
    EXPECT_TRUE(human->IsAlive());
}

TEST_F(HumansTest, ALandingInTheFirstLocationKillsTheThrownHuman) {
    BuildLevel();
    Human* human = MakeHuman(HumanType::Human, {0, 0, 0});
    Step(2);
    // The hit points are left as they were made, so the 10 points of the landing are enough to
    // kill.
    human->OnStartTakeHandler();
    Contact landing;
    human->GetHumanBullet()->ProcessCollisionActive(landing);
    EXPECT_FALSE(human->IsAlive());
    EXPECT_EQ(humans->KilledHumansCount(), 1);
}

TEST_F(HumansTest, ThrownSpearsAndShotArrowsAreHeardFromWhereTheyLeave) {
    BuildLevel();
    const Vec3 hand(3, 1.5f, 2);
    const std::pair<const char*, const char*> projectiles[] = {{"templates/humans/Spear.json", "spear"},
                                                               {"templates/humans/Arrow.json", "arrow"}};
    for (const auto& [path, clip] : projectiles) {
        // Clears the previous projectile's sound, since the whole list of played clips is compared
        // with a single name.
        Audio::ClearPlayed();
        InstantiateOptions options;
        // The options keep a pointer, so hand has to outlive the call that uses them.
        options.position = &hand;
        DataErrors errors;
        ASSERT_NE(InstantiateTemplate(Eng(), *library, path, options, errors), nullptr) << path;
        ASSERT_EQ(Audio::PlayedClips(), std::vector<std::string>{clip});
        // The entry exists, because the assertion above has just matched a list of exactly one
        // clip.
        EXPECT_EQ(*Audio::Played()[0].position, hand);
    }
}

}  // namespace
