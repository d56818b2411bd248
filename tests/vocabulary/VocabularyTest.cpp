#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "vocabulary/GameEnums.h"
#include "vocabulary/GameInterfaces.h"
#include "vocabulary/SceneSingleton.h"

using namespace game;
using testing_support::EngineTest;

namespace {

class LevelBoss : public SceneSingleton<LevelBoss> {
    TITAN_CLASS(LevelBoss)
};

using SceneSingletonTest = EngineTest;

// A newer instance takes over while the older one is still alive. After the unload the pointer
// must read null and not dangle, and the Step gives the unloading a frame to finish.
TEST_F(SceneSingletonTest, LatestInstanceWinsAndReadsNullOnceItsSceneIsUnloaded) {
    engine::Scene& level = Eng().CreateScene("Level");
    auto* first = Eng().CreateObject("A", nullptr, &level)->AddComponent<LevelBoss>();
    EXPECT_EQ(LevelBoss::Instance(), first);
    auto* second = Eng().CreateObject("B", nullptr, &level)->AddComponent<LevelBoss>();
    EXPECT_EQ(LevelBoss::Instance(), second);
    Eng().UnloadScene(level);
    Step();
    EXPECT_EQ(LevelBoss::Instance(), nullptr);
}

// The enumerator's spelling is the string itself, so renaming one in code breaks its match with
// the animator.
TEST(VocabularyTest, TriggerAndParameterNamesAreTheAnimatorNames) {
    EXPECT_EQ(engine::EnumName(TriggerAction::HitGround), "HitGround");
    EXPECT_EQ(engine::EnumName(TriggerAction::Shoot), "Shoot");
    EXPECT_EQ(engine::EnumName(AnimatorParameter::ObjectType), "ObjectType");
    EXPECT_EQ(engine::EnumName(HumanType::HumanSpear), "HumanSpear");
}

// Both ends of the range and their outer neighbours are tried, since a cast lets any number into
// the enum.
TEST(VocabularyTest, OnlyActionValuesOneToFourteenAreActions) {
    const struct {
        int value;
        bool known;
    } cases[] = {{0, false}, {1, true}, {6, true}, {14, true}, {15, false}, {-1, false}, {99, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsKnownAction(static_cast<TitanActionType>(c.value)), c.known) << c.value;
    }
}

struct Throwable : engine::Behaviour, TitanActionFlags, IThrowable, IHitSource {
    TITAN_CLASS(Throwable)
    TitanActionType GetAction() const override { return TitanActionType::StoneThrow; }
    void Throw(const engine::Vec3&) override {}
    void Hit(InteractableObject*, IDestroyable*, const engine::Vec3&) override {}
    void HitFinished() override {}
};

// Setting the flag through one interface and reading it through another shows that the component
// holds one copy of it.
TEST_F(SceneSingletonTest, ActionFlagsAreSharedByEveryActionInterfaceOfAComponent) {
    auto* t = Make("Stone")->AddComponent<Throwable>();
    IThrowable* asThrowable = t;
    IHitSource* asHitSource = t;
    asThrowable->SetIsActionAvailable(false);
    EXPECT_FALSE(asHitSource->IsActionAvailable());
    EXPECT_EQ(ComponentOf(asHitSource), t);
    EXPECT_EQ(t->Object()->GetComponent<IThrowable>(), asThrowable);
}

}  // namespace
