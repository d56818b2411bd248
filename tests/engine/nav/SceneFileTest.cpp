// A level described in a scene file: its surfaces, obstacle and agent come from data, the bake reads them
// and the agent walks.

#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"

namespace nav_test {
namespace {

using engine::Vec3;

constexpr const char* kLevel = R"({"objects": [
  {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"class": "NavMeshSurface", "fields": {"shape": "Box", "size": [30, 1, 30]}}]},
  {"name": "Trunk", "active": false, "transform": {"position": [0, 0.3, 0], "rotation": [0, 0, 90]},
   "components": [{"class": "NavMeshObstacle", "fields": {"size": [0.6, 8, 0.6], "carveOnlyStationary": false}}]},
  {"name": "Walker", "transform": {"position": [-8, 0, 0]},
   "components": [{"class": "NavMeshAgent",
                   "fields": {"speed": 5, "acceleration": 20, "stoppingDistance": 0.5, "radius": 0.4,
                              "obstacleAvoidanceType": "LowQualityObstacleAvoidance", "areaMask": -1}}]}
]})";

class SceneFileTest : public NavTest {};

TEST_F(SceneFileTest, ALevelFromDataBakesAndWalks) {
    engine::AssetLibrary library(cache_.Path().string());
    engine::DataErrors errors;
    ASSERT_TRUE(engine::BuildSceneFromText(Eng(), library, kLevel, "Level.json", MainScene(), errors));
    ASSERT_TRUE(Bake().ok);
    auto* walker = MainScene().FindRoot("Walker")->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->speed, 5.0f);
    EXPECT_EQ(walker->obstacleAvoidanceType, engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    ASSERT_TRUE(walker->IsOnNavMesh());

    // The trunk falls across the way (its 8 m lie along z) before the walk starts.
    MainScene().FindRoot("Trunk")->SetEulerAngles(Vec3(90, 0, 0));
    MainScene().FindRoot("Trunk")->SetActive(true);
    ASSERT_TRUE(walker->SetDestination(Vec3(8, 0, 0)));
    bool crossed = false;
    for (int frame = 0; frame < 900 && !Arrived(*walker, 0.5f); ++frame) {
        Step();
        const Vec3 p = walker->Object()->Position();
        crossed = crossed || (std::abs(p.x) < 0.3f && std::abs(p.z) < 4.0f);
    }
    EXPECT_TRUE(Arrived(*walker, 0.5f));
    EXPECT_FALSE(crossed);
}

}  // namespace
}  // namespace nav_test
