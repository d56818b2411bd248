#pragma once
// The humans' small level on walkable ground: a nav mesh baked over a square around the origin, and
// humans with a nav agent, so errands and wandering really walk.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "HumansFixture.h"
#include "engine/nav/NavCache.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace humans_testing {

// The walkable square's side, centred on the origin.
inline constexpr float kWalkableSize = 60;

// The fixture's human with a nav agent, so errands really walk.
inline std::string WalkingHumanJson() {
    return HumanJson("Human", "Human",
                     R"({"class": "NavMeshAgent", "fields": {"speed": 3.5, "radius": 0.3}},)");
}

class WalkingHumansTest : public HumansTest {
protected:
    void SetUp() override {
        cache_ = std::filesystem::temp_directory_path() / ("titan-humans-nav-" + std::to_string(getpid()));
        std::filesystem::create_directories(cache_);
        engine::NavCache::SetDirectoryOverride(cache_);
        library->AddFile("templates/test/Human.json", WalkingHumanJson());
        BuildLevel();
        engine::SceneObject* walkable = Make("Walkable");
        auto* surface = walkable->AddComponent<engine::NavMeshSurface>();
        surface->shape = engine::NavSurfaceShape::Plane;
        surface->size = engine::Vec3(kWalkableSize, 0, kWalkableSize);
        const engine::NavBuildReport report = engine::NavMesh::BakeScene(MainScene());
        ASSERT_TRUE(report.ok) << report.error;
    }
    void TearDown() override {
        HumansTest::TearDown();
        engine::NavCache::SetDirectoryOverride(std::nullopt);
        std::filesystem::remove_all(cache_);
    }

    std::filesystem::path cache_;
};

}  // namespace humans_testing
