/*
 * Supplies the level builders and frame helpers shared by the nav tests. A test places planes,
 * agents and obstacles as components on new scene objects, bakes the main scene, then steps frames
 * until its agents arrive. The cache override is process-wide, so it is set for the life of each
 * fixture and points into a temporary folder deleted afterwards.
 */
#include "NavFixture.h"

#include <cstdlib>

#include "engine/core/ClassRegistry.h"
#include "engine/nav/Registration.h"

namespace nav_test {

using namespace engine;

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "titan-nav-XXXXXX").string();
    // mkdtemp writes the final name into the buffer; on failure the path stays empty and the
    // destructor removes nothing.
    if (char* made = ::mkdtemp(pattern.data()))
        path_ = made;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ec);
}

NavTest::NavTest() {
    RegisterNavClasses(ClassRegistry::Global());
    NavCache::SetDirectoryOverride(cache_.Path());
}

NavTest::~NavTest() {
    NavCache::SetDirectoryOverride(std::nullopt);
}

NavMeshSurface* NavTest::Ground(const Vec3& center, Vec2 size, int area) {
    SceneObject* o = Make("Ground");
    o->SetPosition(center);
    auto* s = o->AddComponent<NavMeshSurface>();
    s->shape = NavSurfaceShape::Plane;
    s->size = Vec3(size.x, 0, size.y);
    s->area = area;
    return s;
}

NavMeshAgent* NavTest::Agent(const Vec3& position, const std::string& name) {
    SceneObject* o = Make(name);
    o->SetPosition(position);
    return o->AddComponent<NavMeshAgent>();
}

NavMeshObstacle* NavTest::Obstacle(const Vec3& center, const Vec3& size, bool active) {
    SceneObject* o = Make("Obstacle");
    o->SetPosition(center);
    // Set before the component is added, so an inactive obstacle never starts switched on.
    o->SetActive(active);
    auto* ob = o->AddComponent<NavMeshObstacle>();
    ob->size = size;
    return ob;
}

NavBuildReport NavTest::Bake() {
    return NavMesh::BakeScene(MainScene());
}

bool NavTest::Arrived(const NavMeshAgent& a, float within) {
    return a.IsOnNavMesh() && !a.PathPending() && a.RemainingDistance() <= within &&
           glm::length(a.Object()->Position() - a.Destination()) <= within + 0.05f;
}

int NavTest::StepUntilArrived(const std::vector<NavMeshAgent*>& agents, float within, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
        Step();
        bool all = true;
        for (auto* a : agents)
            all = all && Arrived(*a, within);
        if (all)
            return frame;
    }
    // One more than the limit marks a timeout: 1801 for 1800.
    return maxFrames + 1;
}

}  // namespace nav_test
