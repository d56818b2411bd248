#pragma once
// Navigation queries and the level bake, over the current engine's nav world.

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class Scene;

struct NavMesh {
    // Called by scene loading for each loaded scene (and by tests): bakes its walkable surfaces, or reads
    // the same bake back from the cache.
    static NavBuildReport BakeScene(Scene& scene, const NavBuildOptions& options = {});
    static bool IsBuilt();

    // The nearest mesh point within `maxDistance` of `point`, on an area of `areaMask`.
    static NavMeshHit SamplePosition(const Vec3& point, float maxDistance,
                                     int areaMask = NavAreas::kAllAreas);
    static bool SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance,
                               int areaMask = NavAreas::kAllAreas);
    // Corner points of the path between two mesh points; false when either is off the mesh or no route
    // reaches the goal.
    static bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                              int areaMask = NavAreas::kAllAreas);
};

}  // namespace engine
