/*
 * Solves a step's joints and contacts island by island, and refreshes the bounds of moving
 * objects. solveConstraints sorts the world's joints by island tag and lends that array to a
 * BatchingIslandSolver, which Bullet's island manager then calls with each island. The callback
 * finds the island's joints as one contiguous run and either solves them at once or queues them
 * until a batch is large enough, so a last SolveBatch has to follow the island walk.
 */
#include "engine/physics/DynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "engine/physics/States.h"

namespace engine::physics_internal {

namespace {

// The island a joint is solved with: its first body's, or its second's when the first has none.
int IslandOf(const btTypedConstraint* c) {
    // Bullet tags bodies that belong to no island with a negative number. With tags -1 and 7 the
    // joint goes to island 7; with two negative tags it sorts to the front, where no real island
    // finds it.
    const int a = c->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

// The searches in processIsland compare by IslandOf too. Sorting by another key would make them
// miss joints.
struct ByIsland {
    bool operator()(const btTypedConstraint* lhs, const btTypedConstraint* rhs) const {
        return IslandOf(lhs) < IslandOf(rhs);
    }
};

// Gathers islands into batches the size the solver info asks for, as Bullet's own callback does.
class BatchingIslandSolver final : public btSimulationIslandManager::IslandCallback {
public:
    BatchingIslandSolver(btContactSolverInfo& info, btConstraintSolver& solver, btDispatcher* dispatcher,
                         btIDebugDraw* debugDrawer, btTypedConstraint** sorted, int count)
        : info_(info),
          solver_(solver),
          dispatcher_(dispatcher),
          debugDrawer_(debugDrawer),
          sorted_(sorted),
          count_(count) {}

    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                       int numManifolds, int islandId) override {
        // Bullet passes a negative id when islands are not split: this one call then holds
        // everything, so it gets all the joints.
        if (islandId < 0) {
            solver_.solveGroup(bodies, numBodies, manifolds, numManifolds, sorted_, count_, info_,
                               debugDrawer_, dispatcher_);
            return;
        }
        btTypedConstraint** end = sorted_ + count_;
        // For tags -1, 2, 2, 5 and island 2, the lower bound is index 1 and the upper bound index
        // 3, giving two joints. Island 3 gets index 3 from both, an empty run.
        btTypedConstraint** first = std::lower_bound(
            sorted_, end, islandId, [](const btTypedConstraint* c, int id) { return IslandOf(c) < id; });
        btTypedConstraint** last = std::upper_bound(
            first, end, islandId, [](int id, const btTypedConstraint* c) { return id < IslandOf(c); });
        const int numConstraints = static_cast<int>(last - first);
        // A minimum of one or less turns batching off, so nothing is ever queued in that mode.
        if (info_.m_minimumSolverBatchSize <= 1) {
            solver_.solveGroup(bodies, numBodies, manifolds, numManifolds, numConstraints ? first : nullptr,
                               numConstraints, info_, debugDrawer_, dispatcher_);
            return;
        }
        // The pointers are copied because Bullet reuses its island body list for the next island.
        for (int i = 0; i < numBodies; ++i)
            bodies_.push_back(bodies[i]);
        for (int i = 0; i < numManifolds; ++i)
            manifolds_.push_back(manifolds[i]);
        for (btTypedConstraint** c = first; c != last; ++c)
            constraints_.push_back(*c);
        // Bodies do not count towards the size, and the test is strict: with a minimum of 128, 100
        // manifolds and 28 joints still wait for the next island.
        if (constraints_.size() + manifolds_.size() > info_.m_minimumSolverBatchSize)
            SolveBatch();
    }

    void SolveBatch() {
        // Taking the address of element 0 is only valid in a filled array, so empty ones are
        // passed as null.
        solver_.solveGroup(bodies_.size() ? &bodies_[0] : nullptr, bodies_.size(),
                           manifolds_.size() ? &manifolds_[0] : nullptr, manifolds_.size(),
                           constraints_.size() ? &constraints_[0] : nullptr, constraints_.size(), info_,
                           debugDrawer_, dispatcher_);
        // Resizing to zero keeps the capacity, so later batches reuse the memory.
        bodies_.resize(0);
        manifolds_.resize(0);
        constraints_.resize(0);
    }

private:
    btContactSolverInfo& info_;
    btConstraintSolver& solver_;
    btDispatcher* dispatcher_;
    btIDebugDraw* debugDrawer_;
    // Borrowed from the world's m_sortedConstraints, which must not be resized while this solver
    // is in use.
    btTypedConstraint** sorted_;
    int count_;
    btAlignedObjectArray<btCollisionObject*> bodies_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
    btAlignedObjectArray<btTypedConstraint*> constraints_;
};

}  // namespace

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    // Copied and sorted anew on each solve, since island tags change as bodies meet and part.
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i)
        m_sortedConstraints[i] = m_constraints[i];
    // Bullet's own sort, so that joints of one island keep the order its solver would see.
    m_sortedConstraints.quickSort(ByIsland());
    btTypedConstraint** sorted = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
    BatchingIslandSolver islands(solverInfo, *m_constraintSolver, getDispatcher(), getDebugDrawer(), sorted,
                                 m_sortedConstraints.size());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islands);
    // Islands below the batch size are still queued here; without this call they would go unsolved
    // in this step. It must also come before allSolved, which ends the solver's work.
    islands.SolveBatch();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive())
            continue;
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        // Tested apart from the activity check, so even m_forceUpdateAllAabbs does not move parked
        // bounds. Objects without a tag are updated as usual.
        if (tag && tag->outOfReach)
            continue;
        updateSingleAabb(object);
    }
}

}  // namespace engine::physics_internal
