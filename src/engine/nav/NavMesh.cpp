/*
 * Forwards static navigation calls to the mesh held by the current engine's nav world, so callers
 * need no handle of their own. The mesh is looked up anew on each query; the bake takes its engine
 * from the scene instead. Without a current engine or a mesh, queries report a miss.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {
NavMeshData* CurrentMesh() {
    Engine* engine = Engine::TryCurrent();
    return engine ? NavWorld::For(*engine)->Mesh() : nullptr;
}
}  // namespace

NavBuildReport NavMesh::BakeScene(Scene& scene, const NavBuildOptions& options) {
    return NavWorld::For(scene.GetEngine())->BakeScene(scene, options);
}

bool NavMesh::IsBuilt() {
    return CurrentMesh() != nullptr;
}

NavMeshHit NavMesh::SamplePosition(const Vec3& point, float maxDistance, int areaMask) {
    NavMeshHit hit;
    SamplePosition(point, hit, maxDistance, areaMask);
    return hit;
}

bool NavMesh::SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* mesh = CurrentMesh();
    return mesh && mesh->SamplePosition(point, maxDistance, areaMask, hit);
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, int areaMask) {
    corners.clear();
    NavMeshData* mesh = CurrentMesh();
    bool complete = false;
    // A partial route counts as failure here, yet its corners stay in `corners`: false does not
    // mean the vector is empty.
    return mesh && mesh->CalculatePath(from, to, areaMask, corners, &complete) && complete;
}

}  // namespace engine
