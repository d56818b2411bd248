// The sea, sharks and the island: what falls in sinks and is removed, routes started 2.5 s apart and
// stopped for good by a take, a second level start that changes nothing, an island that is never taken.

#include <gtest/gtest.h>

#include "KindsFixture.h"
#include "engine/core/Scene.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/GameScreenEvents.h"
#include "world/WorldLayers.h"
#include "world/water/Island.h"
#include "world/water/Shark.h"
#include "world/water/SharksController.h"
#include "world/water/Water.h"

namespace {

using namespace engine;
using namespace game;
using world_testing::KindsTest;

constexpr const char* kShark = "templates/water/Shark.json";
constexpr float kSurface = -0.25f;

float Distance(const SceneObject* o, const Vec3& p) {
    return glm::length(o->Position() - p);
}

TEST_F(KindsTest, WhatFallsInTheSeaSplashesSinksAndIsRemoved) {
    Water* water = Place<Water>("templates/water/Water.json", {0, kSurface, 0});
    // One barrel beyond the ground's edge, one on the ground above the sea's level.
    SceneObject* sinking = PlaceObject("templates/explosives/TNT.json", {70, 3, 0});
    SceneObject* ashore = PlaceObject("templates/explosives/TNT.json", {0, 0.05f, 0});
    Step();
    Handle<SceneObject> handle(sinking);
    for (SceneObject* o : {sinking, ashore})
        o->GetComponent<Rigidbody>()->SetKinematic(false);
    StepSeconds(1.5);
    EXPECT_EQ(water->Splashes(), 1);
    EXPECT_EQ(Audio::CountPlayed("splash"), 1u);
    ASSERT_TRUE(handle);
    EXPECT_FLOAT_EQ(sinking->GetComponent<Rigidbody>()->Drag(), water->SinkDrag());
    // It sinks slowly, then goes below the kill height.
    EXPECT_GT(sinking->Position().y, InteractableObject::DESTROY_THRESHOLD);
    StepSeconds(8);
    EXPECT_FALSE(handle);
    EXPECT_EQ(water->Splashes(), 1);
    EXPECT_NEAR(ashore->Position().y, 0, 0.1);
}

class SharksTest : public KindsTest {
protected:
    // `count` sharks in a row at z = -10 and the controller with `waypoints` on its route, as a level's
    // data sets them up; then the level starts.
    void Build(int count, const std::vector<Vec3>& waypoints) {
        auto vec = [](const Vec3& v) {
            return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
        };
        std::string route, refs, sharkList;
        for (size_t i = 0; i < waypoints.size(); ++i) {
            const std::string name = "P" + std::to_string(i);
            route += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "transform": {"position": )" +
                     vec(waypoints[i]) + "}}";
            refs += std::string(i ? "," : "") + R"("Route/)" + name + R"(")";
        }
        for (int i = 0; i < count; ++i) {
            starts.push_back({static_cast<float>(i) * 3, kSurface, -10});
            sharkList += R"(, {"template": "templates/water/Shark.json", "name": "Shark)" +
                         std::to_string(i) + R"(", "transform": {"position": )" + vec(starts.back()) + "}}";
        }
        library->AddFile("templates/test/Sea.json", R"({"name": "Sea", "children": [
            {"name": "Route", "children": [)" + route + R"(]},
            {"name": "Controllers", "components": [{"class": "SharksController",
              "fields": {"_swimmingTransformList": [)" + refs +
                                                        R"(]}}]})" + sharkList + "]}");
        SceneObject* sea = PlaceObject("templates/test/Sea.json", {0, 0, 0});
        for (int i = 0; i < count; ++i)
            sharks.push_back(sea->FindPath("Shark" + std::to_string(i))->GetComponent<Shark>());
        controller = sea->FindPath("Controllers")->GetComponent<SharksController>();
        Step();
        EXPECT_EQ(controller->StartSharksCount(), count);
        GameScreenEvents::OnLevelInitialized.Raise();
        started = Eng().GetTime().time;
    }
    void StepTo(double sinceStart) {
        while (Eng().GetTime().time < started + sinceStart - 1e-6)
            Step();
    }

    std::vector<Vec3> starts;
    std::vector<Shark*> sharks;
    SharksController* controller = nullptr;
    double started = 0;
};

const std::vector<Vec3> kSquare = {
    {-5, kSurface, -4}, {5, kSurface, -4}, {5, kSurface, -14}, {-5, kSurface, -14}};

TEST_F(SharksTest, SharksFollowTheRouteTwoAndAHalfSecondsApartAndComeBackToTheirStart) {
    Build(3, kSquare);
    // Each shark reaches the first waypoint one leg (5 s) after its own start.
    for (int i = 0; i < 3; ++i) {
        StepTo(2.5 * i + 5);
        EXPECT_LT(Distance(sharks[i]->Object(), kSquare[0]), 1e-3) << i;
        if (i < 2)
            EXPECT_GT(Distance(sharks[i + 1]->Object(), kSquare[0]), 1) << i + 1;
    }
    // Facing: the model looks along its backward axis, so its forward points away from where it swims.
    // Halfway along its third leg (the turn takes 2 s of its 5).
    StepTo(12.5);
    const SceneObject* first = sharks[0]->Object();
    EXPECT_LT(glm::dot(first->Forward(), kSquare[2] - first->Position()),
              -0.99f * Distance(first, kSquare[2]));
    // Four waypoints and back to its own start, then round again.
    StepTo(25);
    EXPECT_LT(Distance(sharks[0]->Object(), starts[0]), 1e-3);
    StepTo(30);
    EXPECT_LT(Distance(sharks[0]->Object(), kSquare[0]), 1e-3);
}

TEST_F(SharksTest, AnEmptyRouteLeavesTheSharksWhereTheyAre) {
    Build(2, {});
    StepTo(8);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sharks[i]->Object()->Position(), starts[i]);
        EXPECT_FALSE(sharks[i]->IsSwimming());
    }
}

TEST_F(SharksTest, ASecondLevelStartDoesNotRestartTheRoutes) {
    Build(2, kSquare);
    StepTo(3);
    GameScreenEvents::OnLevelInitialized.Raise();
    StepTo(5);
    EXPECT_LT(Distance(sharks[0]->Object(), kSquare[0]), 1e-3);
    StepTo(7.5);
    EXPECT_LT(Distance(sharks[1]->Object(), kSquare[0]), 1e-3);
}

TEST_F(SharksTest, ASharkTakenBeforeItsTurnIsNeverSetSwimming) {
    Build(3, kSquare);
    StepTo(3);
    sharks[2]->TryGet();
    sharks[2]->OnStartTakeHandler();
    StepTo(12);
    EXPECT_FALSE(sharks[2]->IsSwimming());
    EXPECT_EQ(sharks[2]->Object()->Position(), starts[2]);
    EXPECT_TRUE(sharks[1]->IsSwimming());
}

TEST_F(SharksTest, ASharkTakenMidLegStopsThereAndIsThrownFromThere) {
    Build(1, kSquare);
    StepTo(2.5);
    sharks[0]->TryGet();
    sharks[0]->OnStartTakeHandler();
    const Vec3 stopped = sharks[0]->Object()->Position();
    EXPECT_GT(Distance(sharks[0]->Object(), kSquare[0]), 1);
    StepTo(6);
    EXPECT_EQ(sharks[0]->Object()->Position(), stopped);
    sharks[0]->OnTakenHandler();
    auto* throwing = sharks[0]->GetComponent<SharkThrowingBehaviour>();
    EXPECT_TRUE(throwing->IsActionAvailable());
    EXPECT_TRUE(WorldLayers::IsOn(*sharks[0]->Object(), WorldLayers::Interactable));
}

TEST_F(KindsTest, TheIslandIsNeverTakenAndATapOnItSplashesWhereItStruck) {
    Island* island = Place<Island>("templates/water/Island.json", {0, 0, 0});
    Step();
    const int layer = island->Object()->Layer();
    EXPECT_FALSE(island->TryGet());
    EXPECT_TRUE(island->IsActionAvailable());
    EXPECT_EQ(island->GetAction(), TitanActionType::HandHit);
    EXPECT_EQ(island->Object()->Layer(), layer);
    const Vec3 struck(3, 0, 4);
    EXPECT_EQ(island->GetHitPosition(struck), struck);

    ApplyDestroyDamageInfo info;
    info._groundBreakPosition = struck;
    island->ApplyDestroy(info);
    Step();
    auto splashes = [&] {
        int n = 0;
        for (const auto& o : MainScene().Roots())
            n += o->Name() == "Splash" && glm::length(o->Position() - struck) < 1e-3;
        return n;
    };
    EXPECT_EQ(splashes(), 1);
    StepSeconds(2.9);
    EXPECT_EQ(splashes(), 1);
    StepSeconds(0.2);
    EXPECT_EQ(splashes(), 0);
}

}  // namespace
