#pragma once
// A headless engine with the nav classes registered, a cache folder of the test's own, and builders for
// small levels: walkable planes, agents and obstacles.

#include <filesystem>
#include <string>

#include "engine/nav/NavCache.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "support/EngineFixture.h"

namespace nav_test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class NavTest : public testing_support::EngineTest {
protected:
    NavTest();
    ~NavTest() override;

    // A flat walkable rectangle of `size` (x, z) centred on `center`, top at center.y.
    engine::NavMeshSurface* Ground(const engine::Vec3& center, engine::Vec2 size, int area = 0);
    engine::NavMeshAgent* Agent(const engine::Vec3& position, const std::string& name = "Agent");
    // An obstacle box; inactive objects make obstacles that are switched on later.
    engine::NavMeshObstacle* Obstacle(const engine::Vec3& center, const engine::Vec3& size,
                                      bool active = true);
    engine::NavBuildReport Bake();
    // Frames until every agent given reports arrival, or `maxFrames`; the frames used.
    int StepUntilArrived(const std::vector<engine::NavMeshAgent*>& agents, float within, int maxFrames);

    static bool Arrived(const engine::NavMeshAgent& a, float within);

    TempFolder cache_;
};

}  // namespace nav_test
