// Swinging and firing a held object, the animator parameters of a take, the animation event relay.

#include <gtest/gtest.h>

#include "TestObjects.h"
#include "TitanFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "titan/AnimationEventReciever.h"
#include "titan/CameraController.h"
#include "titan/TitanBody.h"
#include "world/InteractableObjectDamageble.h"

namespace {

using namespace engine;
using namespace game;
using titan_testing::TitanTest;

TEST_F(TitanTest, ATakeSetsTheObjectTypeOfItsRowAndTheGetTrigger) {
    BuildTitan();
    SceneObject* crate = MakeCrate("Crate", {0, 0.6f, 4});
    Step();
    TapAt(crate->Position());
    // Still inside the take, which needs about 1.1 s, so the animator can be caught in its Get
    // state.
    StepSeconds(0.55);
    anim::Animator* animator = titan->GetAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger("ObjectType"), 1);  // the SandboxCrate row
    EXPECT_EQ(animator->CurrentStateName(), "Get");
}

// Timed from the tap, the hit lands at 0.9 s and the swing finishes at 1.4 s. The checks at 1.0,
// 1.6 and 2.6 s see the hit, then the finished swing with the cooldown still running, then a free
// Titan.
TEST_F(TitanTest, ASwingHitsOnceKeepsTheObjectAndCoolsDown) {
    BuildTitan();
    SceneObject* log = Make("Log");
    log->SetPosition({0, 0.6f, 4});
    AddBody(log, Vec3(1));
    auto* swing = log->AddComponent<titan_testing::SwingObject>();
    Step();
    TapAt(log->Position());
    StepSeconds(1.2);
    ASSERT_EQ(titan->TakenObject(), swing);
    TapAt({0, 0, 10});
    EXPECT_TRUE(titan->IsBusy());
    StepSeconds(1.0);  // the swing lands 0.9 s in
    // Exactly one: the swing calls its source once even though the tap was on bare ground with no
    // target there.
    EXPECT_EQ(swing->hits, 1);
    StepSeconds(0.6);
    EXPECT_EQ(swing->finished, 1);
    // Unlike a throw, a swing leaves the object in the hand, ready for the next tap.
    EXPECT_EQ(titan->TakenObject(), swing);
    // The rig comes back levelled in the world (the Titan itself is tilted).
    EXPECT_LT(math::Angle(titan->GetTitanHands()->Object()->Rotation(), math::Identity()), 0.01f);
    EXPECT_TRUE(titan->IsBusy());  // the Hit cooldown runs after the swing's 1.4 s
    StepSeconds(1.0);
    EXPECT_FALSE(titan->IsBusy());
}

// The shot leaves between 0.45 and 0.55 s after the tap. The cannon stays held after it, and the
// body's animator must stay off while something is in the hand.
TEST_F(TitanTest, AShotKeepsTheCannonInHandAndTheIdleSwayOff) {
    BuildTitan();
    SceneObject* cannon = Make("Cannon");
    cannon->SetPosition({0, 0.6f, 4});
    AddBody(cannon, Vec3(1));
    auto* shooter = cannon->AddComponent<titan_testing::ShootObject>();
    Step();
    TapAt(cannon->Position());
    StepSeconds(1.2);
    ASSERT_EQ(titan->TakenObject(), shooter);
    TapAt({0, 0, 15});
    StepSeconds(0.45);
    EXPECT_TRUE(shooter->shots.empty());
    StepSeconds(0.1);
    ASSERT_EQ(shooter->shots.size(), 1u);
    // The cannon is handed a direction of length 1, not the offset to the tapped point.
    EXPECT_NEAR(glm::length(shooter->shots[0]), 1, 1e-4f);
    StepSeconds(3);
    EXPECT_EQ(titan->TakenObject(), shooter);
    // Some 3.5 s after the tap the shot and its cooldown are both over.
    EXPECT_FALSE(titan->IsBusy());
    auto* body = titan->BodyTransform()->GetComponent<TitanBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->Animator()->Enabled());
}

// The return value tells the caller whether the event was known. An unknown name gives false and
// must not reach the listeners, so the count stays at 1 after both calls.
TEST_F(TitanTest, TheSwingFinishedEventIsRelayedToItsListeners) {
    auto* relay = Make("Archer")->AddComponent<AnimationEventReciever>();
    int finished = 0;
    ScopedConnection c = relay->OnObjectSwingFinished.Subscribe([&] { ++finished; });
    anim::AnimationEvent event;
    event.function = "FinishObjectSwing";
    EXPECT_TRUE(relay->OnAnimationEvent(event));
    event.function = "Footstep";
    EXPECT_FALSE(relay->OnAnimationEvent(event));
    EXPECT_EQ(finished, 1);
}

}  // namespace

namespace {

// Adds no behaviour of its own; it exists to carry the registered class name HumanSpear, which has
// no animation row.
class FakeSpearHuman : public game::InteractableObjectDamageble {
    TITAN_CLASS(HumanSpear)
};

using titan_testing::TitanTest;

TEST_F(TitanTest, EveryKindOfHumanUsesTheHumanRowOthersTheirOwn) {
    using namespace game;
    // Builds the chain HumanSpear, Human, InteractableObjectDamageble in the registry. The row
    // lookup can then get from the object's own class name to the row of its base.
    engine::ClassRegistry::Global().Abstract("Human", engine::ClassKind::Component,
                                             {"InteractableObjectDamageble"});
    engine::ClassRegistry::Global().RegisterComponent<FakeSpearHuman>({"Human"});
    BuildTitan();
    auto* spear = Make("Spearman")->AddComponent<FakeSpearHuman>();
    const AnimationActionInfo* row = titan->GetAnimationActionInfo(TriggerAction::Throw, spear);
    ASSERT_NE(row, nullptr);
    // The row found is that of the base class, not one under the object's own name.
    EXPECT_EQ(row->_className, "Human");
    auto* crate = MakeCrate("Crate", {0, 0.6f, 4})->GetComponent<InteractableObject>();
    row = titan->GetAnimationActionInfo(TriggerAction::Throw, crate);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_className, "SandboxCrate");
    // The action has to match as well as the class: the crate has a row for Throw, but that is not
    // used for Shoot, and the result is null.
    EXPECT_EQ(titan->GetAnimationActionInfo(TriggerAction::Shoot, crate), nullptr);  // no such row
}

}  // namespace
