#pragma once
// The navigation of one engine: the current nav mesh (baked from the level scene), the crowd that steers
// every agent, and the obstacles cut into the mesh. Made on first use and updated in the frame's simulate
// phase; it stays alive while the engine or any agent or obstacle still refers to it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/NavMeshData.h"

namespace engine {

class Engine;
class Scene;
class NavMeshAgent;
class NavMeshObstacle;

class NavWorld {
public:
    static std::shared_ptr<NavWorld> For(Engine& engine);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Bakes (or reads from the cache) the walkable surfaces of `scene` with the project's agent settings
    // and makes the result the current mesh. A scene without surfaces leaves the current mesh as it is.
    // The mesh goes when that scene is unloaded.
    NavBuildReport BakeScene(Scene& scene, const NavBuildOptions& options = {});
    void SetMesh(std::shared_ptr<NavMeshData> mesh, uint64_t ownerSceneId = 0);
    void ClearMesh() { SetMesh(nullptr); }
    NavMeshData* Mesh() const;

    // One simulation step: obstacle cuts, then the crowd, then the agents' objects.
    void Update(float dt);

    size_t AgentsOnMesh() const;
    int CrowdCapacity() const;

    struct Impl;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    explicit NavWorld(Engine& engine);

    void Attach(NavMeshAgent& agent);
    void Detach(NavMeshAgent& agent);
    void Place(NavMeshAgent& agent, const Vec3& position);
    bool SetDestination(NavMeshAgent& agent, const Vec3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vec3& position);
    void PushParameters(NavMeshAgent& agent);
    bool IsOnMesh(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent) const;

    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    void Carve(NavMeshObstacle& obstacle);
    void Uncarve(NavMeshObstacle& obstacle);
    void UpdateObstacles(float dt);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
