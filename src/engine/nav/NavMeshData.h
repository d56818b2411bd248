#pragma once
// One baked nav mesh: tiles kept in a tile cache so that obstacles can cut them at run time, and the
// queries on it (nearest point, paths). Baking reads walkable geometry and the project's agent settings;
// a bake is kept on disk under the hash of its input and reused by the next load of the same level.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/nav/NavTypes.h"

namespace engine {

struct NavBuildOptions {
    bool useCache = true;
    // Tiles baked side by side on worker threads; 0 picks from the machine.
    int threads = 0;
};

struct NavBuildReport {
    bool ok = false;
    bool fromCache = false;
    uint64_t key = 0;
    int tiles = 0;
    std::string error;
};

class NavMeshData {
public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Null (with the reason in `report`) when the geometry gives nothing to walk on.
    static std::shared_ptr<NavMeshData> Build(const NavGeometry& geometry, const NavBakeSettings& settings,
                                              const NavBuildOptions& options = {},
                                              NavBuildReport* report = nullptr);
    // How many bakes ran in this process (cache hits do not count): lets tests see the cache at work.
    static int BakeCount();

    const NavBakeSettings& Settings() const;

    // The nearest mesh point within `maxDistance` of `point` on an area of `areaMask`.
    bool SamplePosition(const Vec3& point, float maxDistance, int areaMask, NavMeshHit& out) const;
    // The nearest mesh point within a box of `halfExtents` around `point`.
    bool FindNearest(const Vec3& point, const Vec3& halfExtents, int areaMask, NavMeshHit& out) const;
    // Corner points of the shortest path; false when either end is off the mesh. `complete` is false when
    // the goal cannot be reached and the path stops at the nearest reachable point.
    bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, std::vector<Vec3>& corners,
                       bool* complete = nullptr) const;

    // Obstacles cut the mesh once Update has rebuilt the tiles they touch. Ids are never 0.
    uint32_t AddObstacle(const NavObstacleBox& box);
    void RemoveObstacle(uint32_t id);
    // Rebuilds tiles with pending obstacle changes; true when nothing is left to do.
    bool Update(int maxTileRebuilds = 256);

    struct Impl;
    Impl& Internals() { return *impl_; }

private:
    NavMeshData();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
