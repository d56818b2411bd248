// The object model: hit points, the collision cooldown, the contact debounce and layers, trigger hits,
// the enemy projectile.

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "world/InteractableObject.h"
#include "world/InteractableObjectDamageble.h"
#include "world/RagdollComponent.h"
#include "world/ThrowableObject.h"
#include "world/WorldLayers.h"

namespace {

using namespace engine;
using namespace game;
using world_testing::WorldTest;

// Records which hook was called and does nothing else. ApplyCollision only stores the hit, so a
// recorded collision takes no hit points.
class CountingDamageble : public InteractableObjectDamageble {
    TITAN_CLASS(CountingDamageble)
public:
    int fatal = 0;
    int notFatal = 0;
    std::vector<CollisionInfo> collisions;
    void ApplyFatalDamage() override { ++fatal; }
    void ApplyNotFatalDamage() override { ++notFatal; }
    void ApplyCollision(const CollisionInfo& info) override { collisions.push_back(info); }
};

// Deals a fixed base damage of 7 with no splash, and notes the time of the contacts that get past
// the debounce and the layer check.
class CountingInteractable : public InteractableObject, public IDamageSource {
    TITAN_CLASS(CountingInteractable)
public:
    std::vector<double> processed;
    float SplashDamage() const override { return 0; }
    float SplashRadius() const override { return 0; }
    float BaseDamage() const override { return 7; }
    void SetBaseDamage(float) override {}
    void ProcessCollisionActive(const Contact&) override {
        processed.push_back(Time::RealtimeSinceStartup());
    }
};

struct DamageCase {
    float hp;
    float damage;
    float remain;
    int fatal;
};

class ApplyDamageTable : public WorldTest, public ::testing::WithParamInterface<DamageCase> {};

// One hit calls one of the two hooks and never both, so the not-fatal count is 1 minus the fatal
// one. For 5 hit points and 8 damage the remainder is 0 while the debug copy reads -3.
TEST_P(ApplyDamageTable, ClampsAtZeroAndCallsTheRightHookOnce) {
    const DamageCase c = GetParam();
    auto* target = Make("Target")->AddComponent<CountingDamageble>();
    target->Initialize(c.hp);
    target->ApplyDamage(c.damage);
    EXPECT_FLOAT_EQ(target->RemainHp(), c.remain);
    EXPECT_EQ(target->fatal, c.fatal);
    EXPECT_EQ(target->notFatal, 1 - c.fatal);
    EXPECT_FLOAT_EQ(target->DebugRemainHp(), c.hp - c.damage);  // the copy keeps the unclamped value
}

INSTANTIATE_TEST_SUITE_P(Hp, ApplyDamageTable,
                         ::testing::Values(DamageCase{5, 8, 0, 1},       // below zero: clamped, fatal
                                           DamageCase{5, 5, 0, 1},       // exactly zero is fatal
                                           DamageCase{5, 4.5f, 0.5f, 0}  // half a point left lives
                                           ));

TEST_F(WorldTest, InitializeTruncatesHealthButKeepsTheExactHitPoints) {
    auto* target = Make("Target")->AddComponent<CountingDamageble>();
    // Set beforehand to show that Initialize clears it.
    target->SetIsIgnoreDamage(true);
    target->Initialize(99.9f);
    EXPECT_EQ(target->Health(), 99);
    EXPECT_FLOAT_EQ(target->RemainHp(), 99.9f);
    EXPECT_FALSE(target->IsIgnoreDamage());
}

// The checks at 0.9 s and 1.1 s enclose the one-second limit without depending on the frame in
// which it ends.
TEST_F(WorldTest, EveryHitIgnoresCollisionsForOneSecond) {
    auto* target = Make("Target")->AddComponent<CountingDamageble>();
    target->Initialize(50);
    target->ApplyDamage(1);
    EXPECT_TRUE(target->IsIgnoreCollisions());
    StepSeconds(0.9);
    EXPECT_TRUE(target->IsIgnoreCollisions());
    StepSeconds(0.2);
    EXPECT_FALSE(target->IsIgnoreCollisions());
}

// The third contact also shows that a dropped one does not restart the wait: it comes 0.15 s after
// the dropped contact, which would be too soon, but 0.25 s after the one that was processed.
TEST_F(WorldTest, LiveObjectsPassAtMostOneContactPerFifthOfASecond) {
    SceneObject* o = Make("Stone");
    auto* stone = o->AddComponent<CountingInteractable>();
    WorldLayers::SetLayer(*o, WorldLayers::Interactable);
    StepSeconds(1.0);  // past the debounce from the start of time
    const double start = Time::RealtimeSinceStartup();
    Contact contact;
    contact.object = Make("Other");
    Eng().SendContact(*o, contact);
    StepSeconds(0.1);
    Eng().SendContact(*o, contact);  // 0.1 s later: dropped
    StepSeconds(0.15);
    Eng().SendContact(*o, contact);  // 0.25 s after the first: processed
    ASSERT_EQ(stone->processed.size(), 2u);
    EXPECT_DOUBLE_EQ(stone->processed[0], start);
    EXPECT_GE(stone->processed[1] - start, 0.25 - 1e-9);
}

TEST_F(WorldTest, ContactsOnStaticOrUnnamedLayersAreIgnored) {
    for (std::string_view layer : {WorldLayers::Static, std::string_view("Default")}) {
        SceneObject* o = Make("Stone");
        auto* stone = o->AddComponent<CountingInteractable>();
        // NameToLayer gives a negative number for a name it does not know, which is no valid
        // layer, so layer 0 is used instead.
        o->SetLayerRecursive(LayerMask::NameToLayer(layer) < 0 ? 0 : LayerMask::NameToLayer(layer));
        // Past the debounce, so that the layer alone can be the reason the contact is ignored.
        StepSeconds(1.0);
        Contact contact;
        contact.object = Make("Other");
        Eng().SendContact(*o, contact);
        EXPECT_TRUE(stone->processed.empty()) << layer;
    }
}

TEST_F(WorldTest, TakingMovesTheObjectAndItsChildrenToInteractable) {
    SceneObject* o = Make("Crate");
    SceneObject* child = Make("Part", o);
    o->AddComponent<Rigidbody>();
    auto* crate = o->AddComponent<InteractableObject>();
    // The body turns kinematic when the object's first frame runs, so the check has to wait for
    // it.
    Step();
    EXPECT_TRUE(o->GetComponent<Rigidbody>()->IsKinematic());  // at rest in the level
    // TryGet only answers whether the object may be taken; the layers are checked after
    // OnTakenHandler, and the child must follow its parent.
    EXPECT_TRUE(crate->TryGet());
    crate->OnTakenHandler();
    EXPECT_EQ(o->Layer(), LayerMask::NameToLayer("Interactable"));
    EXPECT_EQ(child->Layer(), LayerMask::NameToLayer("Interactable"));
}

// The trigger sits on a child, and the hit has to find the damageable component on its parent. The
// damage is the source's 7 times the Titan's multiplier 2, which makes 14. The source stands at z
// = 3 and the target at 0, so a direction of +1 points from the target to the source.
TEST_F(WorldTest, TriggerHitsRollTheTitansDamageUnlessTheTargetIgnoresCollisions) {
    titan.multiplier = 2;
    SceneObject* source = Make("Source");
    source->SetPosition({0, 0, 3});
    source->AddComponent<CountingInteractable>();
    SceneObject* targetObject = Make("Target");
    auto* target = targetObject->AddComponent<CountingDamageble>();
    SceneObject* triggerObject = Make("Trigger", targetObject);
    auto* trigger = triggerObject->AddComponent<BoxCollider>();
    trigger->SetTrigger(true);

    Eng().SendContact(*source, *trigger);
    ASSERT_EQ(target->collisions.size(), 1u);
    EXPECT_FLOAT_EQ(target->collisions[0].Damage, 14);
    EXPECT_FLOAT_EQ(target->collisions[0].Force, 10000);
    EXPECT_FLOAT_EQ(target->collisions[0].ForceCoeff, 1);
    EXPECT_NEAR(target->collisions[0].Direction.z, 1, 1e-5);

    // The same contact is sent again with only this flag changed, and the count stays at one.
    target->SetIsIgnoreCollisions(true);
    Eng().SendContact(*source, *trigger);
    EXPECT_EQ(target->collisions.size(), 1u);
}

TEST_F(WorldTest, AProjectileHurtsTheTitanOnceWhenItsFlightTimeIsOver) {
    SceneObject* aim = Make("SpearTarget");
    aim->SetPosition({0, 10, -10});
    titan.target = aim;
    SceneObject* spearObject = Make("Spear");
    spearObject->SetPosition({0, 1, 20});
    auto* spear = spearObject->AddComponent<ThrowableObject>();
    // The projectile removes itself, so its life is followed through a handle that then reads
    // null; the plain pointer would dangle.
    Handle<SceneObject> alive(spearObject);
    EnemyShootInfo info;
    // The move curve runs evenly from start to aim. The parabola curve climbs to 1.5 at half time
    // and comes back to 1 at the end.
    info._moveCurve = Curve::Line(0, 0, 1, 1);
    info._parabolaCurve = Curve::Linear({{0, 0}, {0.5f, 1.5f}, {1, 1}});
    info._rotationCurve = Curve::Line(0, 0, 1, 1);
    spear->Throw(info, 12);
    // The flight lasts about 5 s: nothing has happened at 4.9 s, and at 5.1 s the damage of 12 has
    // arrived once.
    StepSeconds(4.9);
    EXPECT_TRUE(titan.titanDamage.empty());
    EXPECT_TRUE(alive);
    StepSeconds(0.2);
    ASSERT_EQ(titan.titanDamage.size(), 1u);
    EXPECT_FLOAT_EQ(titan.titanDamage[0], 12);
    // The object is checked a frame after the hit, to leave time for its removal.
    Step();
    EXPECT_FALSE(alive);
    StepSeconds(2);
    EXPECT_EQ(titan.titanDamage.size(), 1u);
}

}  // namespace

namespace {

// Solid colliders are listed in the order of the children and switched off, so they stay out of
// the way until the ragdoll is needed. Triggers are left on and out of the list, and of several
// the last one is kept.
TEST_F(WorldTest, ARagdollKeepsAndSwitchesOffItsSolidCollidersAndRemembersTheLastTrigger) {
    using namespace engine;
    SceneObject* root = Make("Ragdoll");
    auto* ragdoll = root->AddComponent<game::RagdollComponent>();
    auto* arm = Make("Arm", root)->AddComponent<BoxCollider>();
    auto* leg = Make("Leg", root)->AddComponent<SphereCollider>();
    auto* firstTrigger = Make("Hit1", root)->AddComponent<BoxCollider>();
    firstTrigger->SetTrigger(true);
    auto* lastTrigger = Make("Hit2", root)->AddComponent<BoxCollider>();
    lastTrigger->SetTrigger(true);
    // The colliders were added after the component, so it can find them only once this frame runs.
    Step();
    ASSERT_EQ(ragdoll->Colliders().size(), 2u);
    EXPECT_EQ(ragdoll->Colliders()[0].Get(), arm);
    EXPECT_EQ(ragdoll->Colliders()[1].Get(), leg);
    EXPECT_FALSE(arm->Enabled());
    EXPECT_FALSE(leg->Enabled());
    EXPECT_TRUE(firstTrigger->Enabled());
    EXPECT_EQ(ragdoll->TriggerCollider(), lastTrigger);
}

}  // namespace
