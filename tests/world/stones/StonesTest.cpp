// Stones: landings that come to rest on "Static", the area hit and the sound of a hard landing only, the
// last throw, the shards of a big stone.

#include <gtest/gtest.h>

#include "HumansFixture.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "world/WorldLayers.h"
#include "world/stones/BigStone.h"
#include "world/stones/Stone.h"

namespace {

using namespace engine;
using namespace game;
using humans_testing::HumansTest;

class StonesTest : public HumansTest {
protected:
    // A stone as the Titan leaves it after a throw: taken, live, falling from `height`.
    template <typename T>
    T* Drop(const std::string& templatePath, float height, float z = 0) {
        SceneObject* o = Instantiate(templatePath);
        EXPECT_NE(o, nullptr);
        o->SetPosition({0, height, z});
        Step();
        T* stone = o->GetComponent<T>();
        stone->OnTakenHandler();
        stone->Rigidbody()->SetKinematic(false);
        return stone;
    }
};

TEST_F(StonesTest, AGentleLandingMakesNoAreaHitButComesToRestOnStatic) {
    Stone* stone = Drop<Stone>("templates/stones/Stone.json", 1.2f);
    StepSeconds(3);
    EXPECT_TRUE(titan.areaHits.empty());
    EXPECT_EQ(Audio::CountPlayed("impact_stone"), 0u);
    EXPECT_TRUE(WorldLayers::IsOn(*stone->Object(), WorldLayers::Static));
    EXPECT_TRUE(stone->Rigidbody()->IsKinematic());
    EXPECT_GE(stone->RestChecksStarted(), 1);
}

TEST_F(StonesTest, AHardLandingHitsTheAreaOnceAndRestsOnStatic) {
    Stone* stone = Drop<Stone>("templates/stones/Stone.json", 8);
    StepSeconds(4);
    ASSERT_EQ(titan.areaHits.size(), 1u);
    EXPECT_FLOAT_EQ(titan.areaHits[0].BaseDamage, 10);
    EXPECT_FLOAT_EQ(titan.areaHits[0].Force, 5 * 10);
    EXPECT_NEAR(titan.areaHits[0].CenterPos.y, 0, 0.1);
    ASSERT_EQ(Audio::CountPlayed("impact_stone"), 1u);
    EXPECT_NEAR(Audio::Played().back().position->y, 0, 0.1);  // heard where it landed
    EXPECT_TRUE(WorldLayers::IsOn(*stone->Object(), WorldLayers::Static));
    // At rest on "Static" it reacts to nothing, whatever hits it.
    stone->Object()->SetPosition({0, 8, 0});
    stone->Rigidbody()->SetKinematic(false);
    StepSeconds(3);
    EXPECT_EQ(titan.areaHits.size(), 1u);
    EXPECT_EQ(Audio::CountPlayed("impact_stone"), 1u);
}

TEST_F(StonesTest, TheLastTakeEndsWithTheStonesDestructionOnLanding) {
    Stone* stone = Drop<Stone>("templates/stones/Stone.json", 8);
    EXPECT_EQ(stone->CurrentThrowsCount(), 1);
    StepSeconds(3);
    ASSERT_TRUE(stone->Object());
    Handle<SceneObject> handle(stone->Object());
    stone->Object()->SetPosition({0, 8, 0});
    stone->OnTakenHandler();
    stone->Rigidbody()->SetKinematic(false);
    EXPECT_EQ(stone->CurrentThrowsCount(), 0);
    StepSeconds(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(titan.areaHits.size(), 2u);
}

TEST_F(StonesTest, ABigStoneBreaksIntoShardsLaunchedFromItsLandingPoint) {
    // Seen from the origin (no camera here), the shards fly away along +z.
    BigStone* big = Drop<BigStone>("templates/stones/BigStone.json", 8, 5);
    Handle<SceneObject> bigHandle(big->Object());
    std::vector<Stone*> shards;
    Vec3 landing(0);
    for (int frame = 0; frame < 240 && shards.empty(); ++frame) {
        if (bigHandle)
            landing = bigHandle->Position();
        Step();
        for (Stone* s : Eng().FindObjectsOfType<Stone>()) {
            if (s->IsShard())
                shards.push_back(s);
        }
    }
    EXPECT_FALSE(bigHandle);
    ASSERT_EQ(shards.size(), 4u);
    for (Stone* s : shards) {
        EXPECT_TRUE(WorldLayers::IsOn(*s->Object(), WorldLayers::InteractableInternal));
        EXPECT_EQ(s->CurrentThrowsCount(), 2);
        EXPECT_GE(s->LastForwardStrength(), 500);
        EXPECT_LT(s->LastForwardStrength(), 2000);
        EXPECT_GE(s->LastUpStrength(), 1000);
        EXPECT_LT(s->LastUpStrength(), 3000);
        EXPECT_NEAR(glm::length(s->ForceVector()), 1, 1e-4);
        EXPECT_NEAR(s->ForceVector().y, 0, 1e-4);
        // Each shard turns its neighbour's direction by at most 15 degrees: four stay within 60.
        EXPECT_GT(s->ForceVector().z, std::cos(glm::radians(60.0f)) - 1e-4f);
    }
    ASSERT_GE(titan.areaHits.size(), 1u) << "the big stone's own impact";
}

TEST_F(StonesTest, AStoneThrownOffTheFieldIsRemovedBelowTheKillHeight) {
    Stone* stone = Drop<Stone>("templates/stones/Stone.json", 2, 0);
    stone->Object()->SetPosition({70, 2, 0});
    Handle<SceneObject> handle(stone->Object());
    StepSeconds(1);
    EXPECT_TRUE(handle);
    StepSeconds(2);
    EXPECT_FALSE(handle);
}

}  // namespace
