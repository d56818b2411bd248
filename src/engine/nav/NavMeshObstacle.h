#pragma once
// A box that agents may not walk through. With `carving` on it cuts the mesh while enabled (switching it on
// at run time, e.g. a felled trunk, makes agents route around it); one already enabled when the level is
// baked is in the mesh from the start. While it moves its cut is lifted and made again once it has stood
// still for `carvingTimeToStationary` (with `carveOnlyStationary`), or follows it (without).

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavWorld;

class NavMeshObstacle : public Behaviour {
    TITAN_CLASS(NavMeshObstacle)
public:
    ~NavMeshObstacle() override;
    void Fields(FieldVisitor& f) override;

    // The upright box (turned about the vertical axis only) that holds the object's box in world space.
    NavObstacleBox WorldBox() const;
    bool IsCarved() const { return carveId_ != 0; }

    Vec3 center{0};
    Vec3 size{1};
    bool carving = true;
    bool carveOnlyStationary = true;
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    std::shared_ptr<NavWorld> world_;
    uint32_t carveId_ = 0;
    bool registered_ = false;
    Vec3 carvedPosition_{0};
    Quat carvedRotation_{1, 0, 0, 0};
    Vec3 lastPosition_{0};
    float stillTime_ = 0;
};

}  // namespace engine
