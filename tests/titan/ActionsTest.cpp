// The action behaviours: throw and its cooldown, the hand strike's reach, eating, the area hit.

#include <gtest/gtest.h>

#include <optional>

#include "TestObjects.h"
#include "TitanFixture.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Collider.h"
#include "titan/TitanAdditionalBehaviour.h"
#include "titan/TitanHitHandBehaviour.h"
#include "titan/TitanThrowBehaviour.h"
#include "titan/TitanUtils.h"
#include "vocabulary/GameScreenEvents.h"
#include "world/SandboxObjects.h"

namespace {

using namespace engine;
using namespace game;
using titan_testing::TitanTest;

// One row of the cooldown table. The expected value is only the wait after the release, in
// seconds; the test adds the release delay to it to get the whole busy time.
struct CooldownCase {
    std::optional<float> configured;  // nothing: no entry for Throw
    double expected;
};

class ThrowCooldown : public TitanTest, public ::testing::WithParamInterface<CooldownCase> {};

// A crate is taken first, then thrown. The busy time must be the release delay plus the cooldown,
// so the test looks just before and just after that sum instead of measuring it.
TEST_P(ThrowCooldown, TheTitanStaysBusyThroughReleaseAndCooldown) {
    BuildTitan();
    if (GetParam().configured)
        titan->ActionCooldowns().Set(TitanState::Throw, *GetParam().configured);
    else
        titan->ActionCooldowns().Erase(TitanState::Throw);
    // The crate's body is 1.2 high, so a centre at 0.6 rests it on the ground, whose top is at y =
    // 0.
    SceneObject* crate = MakeCrate("Crate", {0, 0.6f, 4});
    Step();
    TapAt(crate->Position());
    // Long enough for the take to finish; a tap made while the Titan is still busy would be
    // dropped and no throw would start.
    StepSeconds(1.2);
    ASSERT_FALSE(titan->IsBusy());
    int throwStarts = 0;
    ScopedConnection counting = TitanThrowBehaviour::OnThrowStart.Subscribe([&] { ++throwStarts; });
    // With the crate in hand, a tap on bare ground aims the throw.
    TapAt({0, 0, 12});
    ASSERT_TRUE(titan->IsBusy());
    EXPECT_EQ(throwStarts, 1);
    // The crate's animation row lets it go after 0.4 s; the cooldown follows.
    const double release =
        titan->DelayTimeFor(TriggerAction::Throw, crate->GetComponent<InteractableObject>());
    EXPECT_FLOAT_EQ(release, 0.4f);
    // For the 2.5 s row this looks at 0.4 + 2.5 - 0.1 = 2.8 s, still busy, and the next check at
    // 3.0 s, past the end at 2.9 s. For the 1 s rows the two moments are 1.3 and 1.5 s.
    StepSeconds(release + GetParam().expected - 0.1);
    EXPECT_TRUE(titan->IsBusy());
    EXPECT_EQ(crate->Parent(), nullptr);  // already let go
    StepSeconds(0.2);
    EXPECT_FALSE(titan->IsBusy());
}

// A missing entry and a stored 0 both fall back to 1 s, so 0 does not mean "no cooldown"; a
// positive value such as 2.5 is used as it stands.
INSTANTIATE_TEST_SUITE_P(Seconds, ThrowCooldown,
                         ::testing::Values(CooldownCase{std::nullopt, 1.0}, CooldownCase{0.0f, 1.0},
                                           CooldownCase{2.5f, 2.5}));

// Being busy and holding an object end at different times. The Titan is free 1.5 s after the throw
// while TakenObject still names the flying crate, and only by 2.5 s, with the camera back, is the
// hand empty.
TEST_F(TitanTest, AThrowLetsGoOfTheObjectWhenTheCameraIsBackAndItsLandingIsAnAreaHit) {
    BuildTitan();
    SceneObject* crate = MakeCrate("Crate", {0, 0.6f, 4});
    Step();
    TapAt(crate->Position());
    StepSeconds(1.2);
    TapAt({0, 0, 10});
    StepSeconds(1.5);
    EXPECT_NE(titan->TakenObject(), nullptr);  // the camera is still away, the cooldown is over
    TapAt({0, 0, 10});
    EXPECT_FALSE(titan->IsBusy());  // the crate in flight offers no second throw
    StepSeconds(1.0);
    EXPECT_EQ(titan->TakenObject(), nullptr);
    // Still one after two taps, so the second tap did not start another throw.
    EXPECT_EQ(Audio::CountPlayed("throw_whoosh"), 1u);
    // The body's offset is exactly zero again, which shows that the return move had ended when the
    // hand was emptied.
    EXPECT_EQ(titan->BodyTransform()->LocalPosition(), Vec3(0));
    StepSeconds(2);
    // The crate has had 4.5 s since the throw to come down, and it counts a single landing.
    EXPECT_EQ(crate->GetComponent<SandboxCrate>()->Landings(), 1);
}

// A throw empties the hand late, when the camera returns. If a new take has filled the hand by
// then, that late step must not wipe out the new object.
TEST_F(TitanTest, ATakeStartedBeforeTheCameraIsBackKeepsItsObject) {
    BuildTitan();
    SceneObject* first = MakeCrate("First", {0, 0.6f, 4});
    SceneObject* second = MakeCrate("Second", {2, 0.6f, 4});
    Step();
    TapAt(first->Position());
    StepSeconds(1.2);
    TapAt({0, 0, 10});
    // Like a thrown human, this one empties the hand as it leaves it.
    StepSeconds(0.45);
    // The release comes 0.4 s into the throw, so at 0.45 s the crate has just left and the hand
    // can be emptied by hand.
    titan->SetTakenObject(nullptr);
    // Stops at the first frame that accepts a tap, so the second take starts as early as it can,
    // before the first throw's camera return is over.
    while (titan->IsBusy())
        Step();
    TapAt(second->Position());
    ASSERT_EQ(titan->TakenObject(), second->GetComponent<InteractableObject>());
    // Outlasts both the second take and what remained of the first throw's return, so a wrong late
    // clear would show in the next check.
    StepSeconds(1.5);
    EXPECT_EQ(titan->TakenObject(), second->GetComponent<InteractableObject>());
    EXPECT_EQ(titan->BodyTransform()->LocalPosition(), Vec3(0));
}

TEST_F(TitanTest, ThrowingAClassWithoutAnAnimationRowReleasesAfterHalfASecond) {
    BuildTitan();
    SceneObject* crate = MakeCrate("Crate", {0, 0.6f, 4});
    // The rows come with the Titan's template, so they are cleared after the build. With its row
    // the same crate would give 0.4 s.
    titan->AnimationActionInfos().clear();
    EXPECT_FLOAT_EQ(titan->DelayTimeFor(TriggerAction::Throw, crate->GetComponent<InteractableObject>()),
                    0.5f);
}

// The hands' starting point, the point struck, and where the hands' root should be sent.
struct ReachCase {
    Vec3 hands;
    Vec3 strike;
    Vec3 expected;
};

// The target is the start, plus the unit direction times the distance less 3, plus 3 along world
// x. In the second row the offset is (0, -8, 6), of length 10 and direction (0, -0.8, 0.6); 7
// units along it give y = 5 - 5.6 = -0.6 and z = 4.2.
TEST(HandStrike, TheHandsRootStopsThreeShortOfThePointAndThreeToTheRight) {
    const ReachCase cases[] = {
        {{0, 0, 0}, {0, 0, 10}, {3, 0, 7}},  // distance 10: 7 toward the point, plus 3 along x
        {{0, 5, 0}, {0, -3, 6}, {3, 5 - 0.8f * 7, 0.6f * 7}},
        {{2, 0, 0}, {2, 0, 3}, {5, 0, 0}},  // exactly 3 away: the hands stay, shifted along x
    };
    for (const ReachCase& c : cases) {
        const Vec3 got = TitanHitHandBehaviour::HandsRootTarget(c.hands, c.strike);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f);
    }
}

TEST_F(TitanTest, TheHandsComeBackExactlyToRestAfterAStrike) {
    BuildTitan();
    SceneObject* root = titan->GetTitanHands()->Object()->Parent();
    // Read before the strike, as the strike moves this parent object and not just the hands below
    // it.
    const Vec3 rest = root->LocalPosition();
    MakeTarget("Target", {2, 1, 7}, 100);
    Step();
    TapAt({2, 1, 7});
    StepSeconds(0.6);
    // In mid-strike the root must be well away from rest, or the return check below would pass
    // without any movement.
    EXPECT_GT(glm::length(root->LocalPosition() - rest), 1.0f);
    StepSeconds(1.0);
    // Compared exactly, not within a tolerance: a small leftover from each strike would add up
    // over a level.
    EXPECT_EQ(root->LocalPosition(), rest);
    // The rig is turned back to the identity in the world, not in the tilted Titan's space.
    ASSERT_GT(math::Angle(titan->Object()->Rotation(), math::Identity()), 10.f);
    // The Titan leans by more than 10 degrees, so a rig levelled in its local space would miss by
    // that lean, far above the 0.01 allowed here.
    EXPECT_LT(math::Angle(titan->GetTitanHands()->Object()->Rotation(), math::Identity()), 0.01f);
}

// The snack is taken by a tap like any object, but eating is started by the screen event and not
// by a second tap.
TEST_F(TitanTest, EatingAHeldEdibleRestoresOneStepAndEmptiesTheHand) {
    BuildTitan();
    SceneObject* snack = Make("Snack");
    snack->SetPosition({0, 0.6f, 4});
    AddBody(snack, Vec3(1));
    snack->AddComponent<titan_testing::EdibleObject>();
    Step();
    TapAt(snack->Position());
    StepSeconds(1.2);
    ASSERT_NE(titan->TakenObject(), nullptr);
    // Full health 100, current 50: this leaves room for the whole step of 10, so the cap plays no
    // part and the result is 60.
    titan->SetHealthValues(100, 50);
    int eaten = 0;
    ScopedConnection counting =
        TitanAdditionalBehaviour::OnHumanEaten.Subscribe([&](InteractableObject*) { ++eaten; });
    GameScreenEvents::OnHumanEaten.Raise();
    EXPECT_TRUE(titan->IsBusy());
    StepSeconds(1.0);
    EXPECT_EQ(eaten, 1);
    EXPECT_EQ(Audio::CountPlayed("eat"), 1u);
    EXPECT_FLOAT_EQ(titan->CurrentHealth(), 60);
    EXPECT_EQ(titan->TakenObject(), nullptr);
    EXPECT_FALSE(titan->IsBusy());
}

// The event still makes its way through the action with an empty hand: health stays at 50, no
// eating sound plays, and the Titan must not be left busy.
TEST_F(TitanTest, EatingWithNothingHeldOnlyPlaysTheAnimation) {
    BuildTitan();
    titan->SetHealthValues(100, 50);
    GameScreenEvents::OnHumanEaten.Raise();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(titan->CurrentHealth(), 50);
    EXPECT_EQ(Audio::CountPlayed("eat"), 0u);
    EXPECT_FALSE(titan->IsBusy());
}

TEST_F(TitanTest, AnAreaHitPushesATargetThatIgnoresDamageWithNoDamage) {
    BuildTitan();
    // The Titan rolls 0 damage with no damage upgrade. A factor of 1 keeps the 15 below as 15, so
    // the plain target differs from the one that ignores damage.
    AddUpgrades(
        {R"({"class": "DamageUpgradeSettings", "fields": {"_controllerTypeName": "DamageUpgradeController",
                   "_baseDamage": 1}})"});
    auto make = [&](const std::string& name, const Vec3& at) {
        SceneObject* o = Make(name);
        o->SetPosition(at);
        AddBody(o, Vec3(1));
        return o->AddComponent<titan_testing::HitCounter>();
    };
    // This target and the next lie about 1.1 from the centre of the hit, inside its radius of 2;
    // the far one is 20 away.
    auto* plain = make("Plain", {1, 0.5f, 5});
    auto* tough = make("Tough", {-1, 0.5f, 5});
    auto* far = make("Far", {20, 0.5f, 5});
    tough->SetIsIgnoreDamage(true);
    Step();
    ExplosionDamageInfo info;
    info.CenterPos = {0, 0, 5};
    info.Radius = 2;
    info.BaseDamage = 15;
    info.Force = 500;
    info.Direction = {0, 1, 0};
    TitanUtils::ApplyExplosionDamage(info);
    // The body carries a solid box and a larger trigger box, both within the radius. Just one of
    // them may count, or the damage would be dealt twice.
    ASSERT_EQ(plain->hits.size(), 1u);  // one trigger collider, one hit
    EXPECT_FLOAT_EQ(plain->hits[0].Damage, 15);
    EXPECT_FLOAT_EQ(plain->hits[0].Force, 500);
    EXPECT_FLOAT_EQ(plain->hits[0].ForceCoeff, 0);
    ASSERT_EQ(tough->hits.size(), 1u);
    // Ignoring damage does not take the object out of the hit: it is still called, with damage 0
    // and the full push of 500.
    EXPECT_FLOAT_EQ(tough->hits[0].Damage, 0);
    EXPECT_FLOAT_EQ(tough->hits[0].Force, 500);
    EXPECT_TRUE(far->hits.empty());
}

}  // namespace
