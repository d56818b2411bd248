/*
 * Steers agents over a baked nav mesh with a Detour crowd and writes the result back to their
 * objects. For gives each engine one shared NavWorld and schedules its Update; BakeScene passes a
 * freshly built mesh to SetMesh, which forgets everything tied to the old mesh, makes a crowd,
 * cuts the obstacles and places the agents again. Agents and obstacles are listed as plain
 * pointers, so they have to leave through Detach and RemoveObstacle before they die. A crowdIndex_
 * of -1 means off the mesh, and a carveId_ of 0 means no cut.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/detail/NavMeshImpl.h"

namespace engine {

namespace {

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// How far from its object an agent being enabled or warped may be put onto the mesh: across, and up or down.
constexpr float kPlaceAcross = 1.0f;
// How far from a requested destination the nearest mesh point may be.
const Vec3 kDestinationExtents{3.0f, 4.0f, 3.0f};
// Below this remaining distance an agent with no stopping distance counts as arrived (the crowd slows
// agents down as they near the goal, so they would otherwise creep toward it for ever).
constexpr float kArrivalEpsilon = 0.05f;
constexpr int kInitialCrowdCapacity = 256;
constexpr int kTileRebuildsPerFrame = 32;
constexpr int kMaxStraightPath = 256;

struct Registry {
    std::vector<std::pair<Engine*, std::weak_ptr<NavWorld>>> worlds;
};
Registry& GlobalRegistry() {
    static Registry registry;
    return registry;
}

// The crowd has taken the request in these three states but has no finished path yet, so no
// distance can be measured.
bool TargetPending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vec3 ToVec(const float* v) {
    return Vec3(v[0], v[1], v[2]);
}

void SetAvoidanceLevels(dtCrowd& crowd) {
    // The four levels of the Detour demo: more samples, steadier steering, more time.
    struct Level {
        unsigned char divs, rings, depth;
    };
    constexpr Level kLevels[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        // Each level starts from slot 0. The first pass overwrites that slot, but it changes just
        // the four fields that every pass sets again, so the others keep Detour's defaults in all
        // levels.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = kLevels[i].divs;
        p.adaptiveRings = kLevels[i].rings;
        p.adaptiveDepth = kLevels[i].depth;
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

}  // namespace

struct NavWorld::Impl {
    Engine* engine = nullptr;
    Connection phase;
    ScopedConnection unloaded;
    std::shared_ptr<NavMeshData> mesh;
    uint64_t meshScene = 0;
    // Declared after `mesh` so that it is destroyed first: the crowd keeps a plain pointer to the
    // mesh's dtNavMesh.
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int capacity = kInitialCrowdCapacity;
    // Entry i is the area mask held by the crowd's filter slot i; both are started afresh by
    // MakeCrowd.
    std::vector<int> filterMasks;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    mutable std::vector<float> straight = std::vector<float>(kMaxStraightPath * 3);

    dtNavMeshQuery* Query() const { return mesh ? mesh->Internals().query.get() : nullptr; }
    const dtCrowdAgent* Agent(const NavMeshAgent& a) const {
        return (crowd && a.crowdIndex_ >= 0) ? crowd->getAgent(a.crowdIndex_) : nullptr;
    }

    // Replaces the crowd, which makes every crowdIndex_ stale, so callers set them to -1 first. On
    // failure `crowd` stays null, and the other methods take that as having no agents on a mesh.
    bool MakeCrowd(int capacityWanted) {
        crowd.reset();
        filterMasks.clear();
        if (!mesh)
            return false;
        capacity = capacityWanted;
        crowd.reset(dtAllocCrowd());
        const float maxRadius = std::max(1.0f, mesh->Settings().agentRadius * 2);
        if (!crowd || !crowd->init(capacity, maxRadius, mesh->Internals().navMesh.get())) {
            log::Error("Nav crowd could not be made");
            crowd.reset();
            return false;
        }
        SetAvoidanceLevels(*crowd);
        // Slot 0 admits all areas; FilterIndex falls back to it when the slots run out.
        filterMasks.push_back(NavAreas::kAllAreas);
        crowd->getEditableFilter(0)->setIncludeFlags(navdetail::FilterFlags(NavAreas::kAllAreas));
        return true;
    }

    // Finds or makes the filter slot for a mask. Agents with equal masks share a slot, and slots
    // are not given back until the next MakeCrowd, so the limit applies to the different masks
    // seen during one crowd's life.
    int FilterIndex(int areaMask) {
        if (!crowd)
            return 0;
        // Just the low 16 bits count. A mask of 0xFFFF and kAllAreas (-1) both give 0xFFFF, so
        // both become -1 and find slot 0 instead of using up another one.
        const int normalised =
            static_cast<int>(navdetail::FilterFlags(areaMask)) == 0xFFFF ? NavAreas::kAllAreas : areaMask;
        for (size_t i = 0; i < filterMasks.size(); ++i)
            if (filterMasks[i] == normalised)
                return static_cast<int>(i);
        if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            log::Warning("Too many different nav area masks; an agent walks on all areas");
            return 0;
        }
        filterMasks.push_back(normalised);
        crowd->getEditableFilter(static_cast<int>(filterMasks.size() - 1))
            ->setIncludeFlags(navdetail::FilterFlags(normalised));
        return static_cast<int>(filterMasks.size() - 1);
    }

    dtCrowdAgentParams Params(NavMeshAgent& a) {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.01f, a.radius);
        p.height = std::max(0.01f, a.height);
        p.maxAcceleration = std::max(0.0f, a.acceleration);
        // Stopping sets the top speed to 0 and leaves the target alone, so the walk goes on once
        // the flag is cleared and the parameters are pushed again.
        p.maxSpeed = a.isStopped_ ? 0.0f : std::max(0.0f, a.speed);
        // Both ranges scale with the agent: a radius of 0.5 looks 6 around itself for neighbours
        // and walls, and 15 ahead for shortcuts.
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.separationWeight = 2.0f;
        p.updateFlags =
            DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (a.obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            // Types count from 1 and the levels of SetAvoidanceLevels from 0: type 1 takes level
            // 0, type 4 or above takes level 3.
            p.obstacleAvoidanceType =
                static_cast<unsigned char>(std::clamp(static_cast<int>(a.obstacleAvoidanceType) - 1, 0, 3));
        }
        p.queryFilterType = static_cast<unsigned char>(FilterIndex(a.areaMask));
        p.userData = &a;
        return p;
    }

    // Reads the wanted point from destination_ and, on success, replaces it with the nearest mesh
    // point the agent's filter allows. On failure destination_ is left as it was; the caller
    // decides what becomes of the walk.
    bool RequestTarget(NavMeshAgent& a) {
        dtNavMeshQuery* q = Query();
        if (!q || a.crowdIndex_ < 0)
            return false;
        dtPolyRef ref = 0;
        float nearest[3];
        const dtQueryFilter* filter =
            crowd->getFilter(crowd->getAgent(a.crowdIndex_)->params.queryFilterType);
        // Detour reports success with a zero ref when no polygon lies within the extents, so the
        // status alone is not enough.
        if (dtStatusFailed(
                q->findNearestPoly(&a.destination_.x, &kDestinationExtents.x, filter, &ref, nearest)) ||
            !ref)
            return false;
        if (!crowd->requestMoveTarget(a.crowdIndex_, ref, nearest))
            return false;
        a.destination_ = ToVec(nearest);
        return true;
    }

    // A bigger crowd, with every agent put back where it stands and its walk asked for again.
    void Grow() {
        std::vector<std::pair<NavMeshAgent*, Vec3>> placed;
        for (NavMeshAgent* a : agents) {
            if (const dtCrowdAgent* ag = Agent(*a))
                placed.emplace_back(a, ToVec(ag->npos));
            // Indices belong to the old crowd. An agent without one is not in `placed` and stays
            // off the mesh, as does the agent Place is adding at that moment.
            a->crowdIndex_ = -1;
        }
        if (!MakeCrowd(capacity * 2))
            return;
        for (auto& [a, pos] : placed) {
            dtCrowdAgentParams p = Params(*a);
            a->crowdIndex_ = crowd->addAgent(&pos.x, &p);
            // A new slot has no target. Agents that had arrived need none; for the others the walk
            // ends if the request is refused.
            if (a->crowdIndex_ >= 0 && a->hasDestination_ && !a->arrived_ && !RequestTarget(*a))
                a->hasDestination_ = false;
        }
    }

    void WriteTransform(NavMeshAgent& a, const dtCrowdAgent& ag, float dt) {
        SceneObject* o = a.Object();
        if (!o)
            return;
        if (a.updatePosition)
            o->SetPosition(ToVec(ag.npos) + Vec3(0, a.baseOffset, 0));
        if (a.updateRotation && dt > 0) {
            const Vec3 flat(ag.vel[0], 0, ag.vel[2]);
            // This is the squared speed, so agents slower than 0.1 keep their facing; a direction
            // taken from such small velocities would jitter.
            if (glm::dot(flat, flat) > 0.01f) {
                const Quat facing = math::LookRotation(flat);
                // The turn is capped per step: an angularSpeed of 120 with a dt of 0.05 turns by
                // at most 6.
                o->SetRotation(math::RotateTowards(o->Rotation(), facing, a.angularSpeed * dt));
            }
        }
    }

    // Path length from the agent to its goal along the straight path through its corridor.
    float PathLength(const dtCrowdAgent& ag) const {
        float total = 0;
        const float* prev = ag.npos;
        // The crowd keeps just the next few corners. The end flag on the last one means they reach
        // the goal, so adding up their legs gives the whole length without another query.
        if (ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
            for (int i = 0; i < ag.ncorners; ++i) {
                total += dtVdist(prev, &ag.cornerVerts[i * 3]);
                prev = &ag.cornerVerts[i * 3];
            }
            return total;
        }
        dtNavMeshQuery* q = Query();
        int n = 0;
        // The goal lies beyond the known corners, so the full corridor is straightened into
        // `straight`, a buffer shared by all calls, which therefore must not overlap. If the query
        // fails, the direct distance stands in, which is never longer than the real path.
        if (!q || dtStatusFailed(q->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                                     ag.corridor.getPathCount(), straight.data(), nullptr,
                                                     nullptr, &n, kMaxStraightPath)))
            return dtVdist(ag.npos, ag.corridor.getTarget());
        for (int i = 0; i < n; ++i) {
            total += dtVdist(prev, &straight[i * 3]);
            prev = &straight[i * 3];
        }
        if (n == kMaxStraightPath)  // cut short: the rest at least as the crow flies
            total += dtVdist(prev, ag.corridor.getTarget());
        return total;
    }
};

// ---------------------------------------------------------------------------------------------------

std::shared_ptr<NavWorld> NavWorld::For(Engine& engine) {
    auto& reg = GlobalRegistry().worlds;
    // Entries hold their worlds weakly, so dead ones are swept out on each call before the search.
    std::erase_if(reg, [](const auto& e) { return e.second.expired(); });
    for (auto& [eng, weak] : reg) {
        auto world = weak.lock();
        // The same address may belong to a newer engine; the old world's phase is gone with its engine.
        if (eng == &engine && world && world->impl_->phase.Connected())
            return world;
    }
    std::shared_ptr<NavWorld> world(new NavWorld(engine));
    // The scheduled callback holds the world strongly, which keeps it alive for as long as the
    // engine keeps the callback.
    world->impl_->phase = engine.Schedule(
        FrameStep::Navigation, [world, eng = &engine] { world->Update(eng->GetTime().deltaTime); });
    // Held weakly, so this subscription does not prolong the world's life. The scene id is
    // compared so that unloading another scene leaves the mesh in place.
    world->impl_->unloaded =
        engine.SceneUnloaded.Subscribe([w = std::weak_ptr<NavWorld>(world)](Scene& scene) {
            if (auto self = w.lock(); self && self->impl_->mesh && self->impl_->meshScene == scene.Id())
                self->ClearMesh();
        });
    reg.emplace_back(&engine, world);
    return world;
}

NavWorld::NavWorld(Engine& engine) : impl_(std::make_unique<Impl>()) {
    impl_->engine = &engine;
}

NavWorld::~NavWorld() {
    // Agents and obstacles that outlive the world (held by handles) must not reach back into it.
    for (NavMeshAgent* a : impl_->agents) {
        a->crowdIndex_ = -1;
        a->attached_ = false;
    }
    for (NavMeshObstacle* o : impl_->obstacles) {
        o->carveId_ = 0;
        o->registered_ = false;
    }
}

NavMeshData* NavWorld::Mesh() const {
    return impl_->mesh.get();
}

int NavWorld::CrowdCapacity() const {
    return impl_->crowd ? impl_->capacity : 0;
}

size_t NavWorld::AgentsOnMesh() const {
    return std::count_if(impl_->agents.begin(), impl_->agents.end(),
                         [](const NavMeshAgent* a) { return a->crowdIndex_ >= 0; });
}

NavBuildReport NavWorld::BakeScene(Scene& scene, const NavBuildOptions& options) {
    NavGeometry geometry;
    for (NavMeshSurface* s : scene.FindObjectsOfType<NavMeshSurface>()) {
        if (s->IsActiveAndEnabled())
            s->CollectGeometry(geometry);
    }
    NavBuildReport report;
    if (geometry.Empty()) {
        report.error = "no walkable surfaces";
        return report;
    }
    // SetMesh runs just after a successful build, so a failed one leaves the previous mesh and its
    // agents working.
    auto mesh = NavMeshData::Build(geometry, impl_->engine->Project().nav, options, &report);
    if (mesh)
        SetMesh(std::move(mesh), scene.Id());
    else
        log::Error("Nav mesh of scene '" + scene.Name() + "' not built: " + report.error);
    return report;
}

// Swaps the mesh and rebuilds all that depends on it. Destinations are dropped and have to be set
// again by their owners; a null mesh ends with every agent off the mesh and no crowd.
void NavWorld::SetMesh(std::shared_ptr<NavMeshData> mesh, uint64_t ownerSceneId) {
    auto& im = *impl_;
    for (NavMeshAgent* a : im.agents) {
        a->crowdIndex_ = -1;
        a->hasDestination_ = false;
        a->arrived_ = false;
    }
    // The ids belong to the outgoing mesh and would mean nothing, or another cut, in the new one,
    // so they are forgotten rather than removed.
    for (NavMeshObstacle* o : im.obstacles)
        o->carveId_ = 0;
    // Goes before the mesh is replaced, since the crowd points into it.
    im.crowd.reset();
    im.mesh = std::move(mesh);
    im.meshScene = im.mesh ? ownerSceneId : 0;
    if (!im.mesh)
        return;
    int capacity = kInitialCrowdCapacity;
    // Leaves room for twice the listed agents: 128 fit the initial 256, while 200 need 400 and get
    // 512.
    while (capacity < static_cast<int>(im.agents.size()) * 2)
        capacity *= 2;
    if (!im.MakeCrowd(capacity))
        return;
    // Obstacles standing when the level is baked are in its mesh before any agent asks for a path.
    for (NavMeshObstacle* o : im.obstacles)
        if (o->carving)
            Carve(*o);
    im.mesh->Update(1 << 20);
    // Walks a copy, so the loop does not depend on the list staying unchanged while Place moves
    // objects.
    for (NavMeshAgent* a : std::vector<NavMeshAgent*>(im.agents))
        if (SceneObject* obj = a->Object())
            Place(*a, obj->Position() - Vec3(0, a->baseOffset, 0));
}

void NavWorld::Update(float dt) {
    auto& im = *impl_;
    if (!im.mesh || !im.crowd)
        return;
    // The order matters: cuts are queued, then worked into the tiles, then the crowd steers on the
    // updated mesh, and last the objects follow their agents.
    UpdateObstacles(dt);
    im.mesh->Update(kTileRebuildsPerFrame);
    im.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : im.agents) {
        const dtCrowdAgent* ag = im.Agent(*a);
        if (!ag || !ag->active)
            continue;
        if (a->hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            // No route could be planned: the walk is over, so whoever waits on it can choose again.
            a->hasDestination_ = false;
            a->arrived_ = false;
        }
        if (a->hasDestination_ && !a->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            const float threshold = std::max(a->stoppingDistance, kArrivalEpsilon);
            // Corners reaching the goal give the exact length cheaply; otherwise the goal is beyond them.
            if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) &&
                im.PathLength(*ag) <= threshold) {
                // Clearing the target stops the steering, while hasDestination_ stays true. From
                // here on arrived_ tells this agent from one that was never sent anywhere.
                im.crowd->resetMoveTarget(a->crowdIndex_);
                a->arrived_ = true;
            }
        }
        im.WriteTransform(*a, *ag, dt);
    }
}

// ---- agents ----

void NavWorld::Attach(NavMeshAgent& a) {
    auto& im = *impl_;
    if (std::find(im.agents.begin(), im.agents.end(), &a) == im.agents.end())
        im.agents.push_back(&a);
    a.attached_ = true;
    a.hasDestination_ = false;
    a.arrived_ = false;
    if (im.crowd && a.Object())
        Place(a, a.Object()->Position() - Vec3(0, a.baseOffset, 0));
}

void NavWorld::Detach(NavMeshAgent& a) {
    auto& im = *impl_;
    if (im.crowd && a.crowdIndex_ >= 0)
        im.crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.attached_ = false;
    a.hasDestination_ = false;
    a.arrived_ = false;
    std::erase(im.agents, &a);
}

// Gives the agent a fresh crowd slot at the mesh point nearest to `position`, or leaves it off the
// mesh if there is none in reach. The new slot has no target, so callers clear the walk flags
// first.
void NavWorld::Place(NavMeshAgent& a, const Vec3& position) {
    auto& im = *impl_;
    if (im.crowd && a.crowdIndex_ >= 0)
        im.crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    if (!im.crowd)
        return;
    NavMeshHit hit;
    // The vertical reach follows the agent's height but is at least 1: a height of 2 gives 2, a
    // height of 0.5 gives 1.
    const Vec3 extents(kPlaceAcross, std::max(a.height, 1.0f), kPlaceAcross);
    if (!im.mesh->FindNearest(position, extents, a.areaMask, hit))
        return;
    dtCrowdAgentParams p = im.Params(a);
    int index = im.crowd->addAgent(&hit.position.x, &p);
    if (index < 0 && im.crowd->getAgentCount() == im.capacity) {
        im.Grow();
        // Grow emptied the filter slots, so the slot number worked out before it may now stand for
        // another mask.
        p = im.Params(a);
        index = im.crowd ? im.crowd->addAgent(&hit.position.x, &p) : -1;
    }
    a.crowdIndex_ = index;
    // baseOffset is added here and taken off by the callers that start from the object: with an
    // offset of 1, an object at height 3 searches from 2, and a hit at 2.1 puts it at 3.1.
    if (index >= 0 && a.updatePosition && a.Object())
        a.Object()->SetPosition(hit.position + Vec3(0, a.baseOffset, 0));
}

bool NavWorld::IsOnMesh(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = impl_->Agent(a);
    return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

namespace {
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool NavWorld::SetDestination(NavMeshAgent& a, const Vec3& target) {
    // The finite check also turns down the position of a NavMeshHit that found nothing, which is
    // at infinity.
    if (!IsOnMesh(a) || !Finite(target))
        return false;
    const Vec3 previous = a.destination_;
    a.destination_ = target;
    if (!impl_->RequestTarget(a)) {
        // The flags are untouched on this path, so a walk already under way goes on with its old
        // goal.
        a.destination_ = previous;
        return false;
    }
    a.hasDestination_ = true;
    a.arrived_ = false;
    return true;
}

void NavWorld::ResetPath(NavMeshAgent& a) {
    if (impl_->crowd && a.crowdIndex_ >= 0)
        impl_->crowd->resetMoveTarget(a.crowdIndex_);
    a.hasDestination_ = false;
    a.arrived_ = false;
}

bool NavWorld::Warp(NavMeshAgent& a, const Vec3& position) {
    auto& im = *impl_;
    if (!a.attached_ || !im.crowd || !Finite(position))
        return false;
    NavMeshHit hit;
    const Vec3 extents(kPlaceAcross, std::max(a.height, 1.0f), kPlaceAcross);
    // Looked up before anything changes, so a refused warp keeps the agent's slot and its walk.
    if (!im.mesh->FindNearest(position, extents, a.areaMask, hit))
        return false;
    a.hasDestination_ = false;
    a.arrived_ = false;
    Place(a, hit.position);
    return a.crowdIndex_ >= 0;
}

void NavWorld::PushParameters(NavMeshAgent& a) {
    // Nothing is lost for an agent off the mesh: Place reads its fields afresh when it gets a
    // slot.
    if (!impl_->crowd || a.crowdIndex_ < 0)
        return;
    const dtCrowdAgentParams p = impl_->Params(a);
    impl_->crowd->updateAgentParameters(a.crowdIndex_, &p);
}

bool NavWorld::PathPending(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = impl_->Agent(a);
    return ag && a.hasDestination_ && !a.arrived_ && TargetPending(ag->targetState);
}

float NavWorld::RemainingDistance(const NavMeshAgent& a) const {
    if (!IsOnMesh(a))
        return NavMeshAgent::kUnknownDistance;
    const dtCrowdAgent* ag = impl_->Agent(a);
    if (!a.hasDestination_)
        return 0.0f;
    if (TargetPending(ag->targetState))
        return NavMeshAgent::kUnknownDistance;
    // Arrival cleared the crowd's target, so there is no path left to measure; the straight
    // distance to the stored destination is given instead.
    if (a.arrived_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return glm::length(ToVec(ag->npos) - a.destination_);
    return impl_->PathLength(*ag);
}

Vec3 NavWorld::Velocity(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = impl_->Agent(a);
    return ag ? ToVec(ag->vel) : Vec3(0);
}

// ---- obstacles ----

void NavWorld::AddObstacle(NavMeshObstacle& o) {
    auto& im = *impl_;
    if (std::find(im.obstacles.begin(), im.obstacles.end(), &o) == im.obstacles.end())
        im.obstacles.push_back(&o);
    o.registered_ = true;
    o.stillTime_ = 0;
    if (o.Object())
        o.lastPosition_ = o.Object()->Position();
    // Cuts at once, even with carveOnlyStationary; the waiting time applies to cuts made after a
    // later move. Without a mesh, SetMesh does it when one comes.
    if (im.mesh && o.carving)
        Carve(o);
}

void NavWorld::RemoveObstacle(NavMeshObstacle& o) {
    Uncarve(o);
    o.registered_ = false;
    std::erase(impl_->obstacles, &o);
}

// Removes any earlier cut first, so an obstacle has at most one, and notes the pose that
// UpdateObstacles measures later movement against.
void NavWorld::Carve(NavMeshObstacle& o) {
    if (!impl_->mesh || !o.Object())
        return;
    Uncarve(o);
    o.carveId_ = impl_->mesh->AddObstacle(o.WorldBox());
    o.carvedPosition_ = o.Object()->Position();
    o.carvedRotation_ = o.Object()->Rotation();
}

void NavWorld::Uncarve(NavMeshObstacle& o) {
    if (o.carveId_ && impl_->mesh)
        impl_->mesh->RemoveObstacle(o.carveId_);
    o.carveId_ = 0;
}

void NavWorld::UpdateObstacles(float dt) {
    for (NavMeshObstacle* o : impl_->obstacles) {
        SceneObject* obj = o->Object();
        if (!obj || !o->carving)
            continue;
        const Vec3 pos = obj->Position();
        const Quat rot = obj->Rotation();
        // Measured from the pose at the cut, not from the last frame, so slow drift adds up until
        // it counts as a move.
        const bool movedFromCut =
            o->carveId_ && (glm::length(pos - o->carvedPosition_) > o->carvingMoveThreshold ||
                            math::Angle(rot, o->carvedRotation_) > 1.0f);
        if (o->carveOnlyStationary) {
            if (movedFromCut)
                Uncarve(*o);
            // Stillness is judged per frame at a tenth of the threshold: with 0.1, a step of 0.005
            // is still. After 21 such steps the drift passes 0.1, and an obstacle already still
            // for long enough is uncut and cut again in the same pass.
            const bool stillThisFrame = glm::length(pos - o->lastPosition_) <= o->carvingMoveThreshold * 0.1f;
            o->stillTime_ = stillThisFrame ? o->stillTime_ + dt : 0.0f;
            if (!o->carveId_ && o->stillTime_ >= o->carvingTimeToStationary)
                Carve(*o);
        } else if (movedFromCut || !o->carveId_) {
            Carve(*o);
        }
        o->lastPosition_ = pos;
    }
}

}  // namespace engine
