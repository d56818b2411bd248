#pragma once
// An agent walking the nav mesh, steered by the scene's crowd. While enabled and on the mesh it drives its
// object's position and turns the object toward where it walks; disabled, it leaves the transform alone.
// Enabling puts it on the nearest mesh point within a small radius of the object, or leaves it off the
// mesh (then every walk fails at once). The mesh appearing later (a level baked after its objects were
// made) places every enabled agent again.

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavWorld;

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};
template <>
struct EnumInfo<ObstacleAvoidanceType> {
    static constexpr std::string_view kName = "ObstacleAvoidanceType";
    static constexpr EnumEntry kEntries[] = {{"NoObstacleAvoidance", 0},
                                             {"LowQualityObstacleAvoidance", 1},
                                             {"MedQualityObstacleAvoidance", 2},
                                             {"GoodQualityObstacleAvoidance", 3},
                                             {"HighQualityObstacleAvoidance", 4}};
};

class NavMeshAgent : public Behaviour {
    TITAN_CLASS(NavMeshAgent)
public:
    static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

    NavMeshAgent();
    ~NavMeshAgent() override;

    void Fields(FieldVisitor& f) override;

    // --- queries ---
    bool IsOnNavMesh() const;
    // A path is being searched for: RemainingDistance is unknown meanwhile.
    bool PathPending() const;
    bool HasPath() const;
    // Along the path to the destination; kUnknownDistance while a path is pending or when off the mesh;
    // 0 when there is no destination.
    float RemainingDistance() const;
    // The destination as placed on the mesh (the object's position when there is none).
    Vec3 Destination() const;
    Vec3 Velocity() const;

    // --- commands ---
    // False (and nothing moves) when the agent is disabled, off the mesh, or the point has no mesh near it.
    bool SetDestination(const Vec3& target);
    void ResetPath();
    // Moves the agent (and its object) to the mesh point nearest `position`, dropping its path. False when
    // disabled or no mesh point is near; the agent then stays where it was.
    bool Warp(const Vec3& position);
    bool IsStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);

    // Data setters that reach a walking agent at once.
    void SetSpeed(float v);
    void SetAcceleration(float v);
    void SetStoppingDistance(float v) { stoppingDistance = v; }

    // --- data ---
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // object's pivot above the mesh
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    int areaMask = NavAreas::kAllAreas;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::MedQualityObstacleAvoidance;
    bool updatePosition = true;
    bool updateRotation = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    void PushParameters();

    std::shared_ptr<NavWorld> world_;
    int crowdIndex_ = -1;
    bool attached_ = false;
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool isStopped_ = false;
    Vec3 destination_{0};
};

}  // namespace engine
