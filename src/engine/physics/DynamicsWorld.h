#pragma once
// Private to the physics facility: Bullet's discrete dynamics world with one change. Its island solver
// looks up each island's joints with a walk over every joint of the world, which makes a crowd of
// ragdolls (an island each) quadratic; here each island finds its joints by a binary search instead.
// The solver is given exactly the same groups in the same order, so the simulation is unchanged.
// And the bounds of objects out of reach (ObjectTag::outOfReach) are left parked instead of updated.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_internal {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& solverInfo) override;
    void updateAabbs() override;
};

}  // namespace engine::physics_internal
