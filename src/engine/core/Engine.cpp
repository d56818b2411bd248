/*
 * Runs the frame loop and owns scenes, the live component list, scheduled phase work and the
 * destroy queue. A component goes through OnCreate, OnEnable and OnStart on its way in, and
 * OnDisable and OnDestroy on its way out, with flags on the component guarding against repeats.
 * Hooks can create, disable or destroy things at nearly any point, so loops here walk copies,
 * indices or moved-out lists, and state is read again after a hook returns. Destruction and scene
 * unloading are requested at any time but carried out near the end of Frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

class SteadyClock final : public Clock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

// Absorbs floating-point rounding when accumulated time is compared with a fixed step or a due
// time.
constexpr double kStepEpsilon = 1e-9;
// Bounds the rounds of starts or destroys that hooks set off, so hooks that keep making more work
// cannot hang a frame; what is left waits for the next one.
constexpr int kMaxCascade = 64;

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
    // Engines can nest: the newest becomes current, and its destructor hands the place back to the
    // one before.
    previous_ = g_current;
    g_current = this;
    time_.fixedDeltaTime = options_.project.fixedStep;
    if (options_.headless) {
        clock_ = std::make_unique<FixedStepClock>(options_.headlessFrameTime);
    } else {
        clock_ = std::make_unique<SteadyClock>();
    }
    clockStart_ = clock_->Now();
    persistent_ = &CreateScene("DontDestroyOnLoad", -1);
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Routines are stopped here and again after the teardown, because the hooks in between may
    // start new ones.
    routines_.StopAll();
    // Run the teardown hooks of what is still alive, as an application quitting would.
    for (auto& scene : scenes_) {
        auto roots = scene->roots_;
        for (auto& root : roots) {
            if (!root->IsDestroyed())
                DestroyObjectTree(*root);
        }
    }
    routines_.StopAll();
    scenes_.clear();
    if (g_current == this)
        g_current = previous_;
}

// Requires an engine to exist; callers that cannot promise this use TryCurrent, which may return
// null.
Engine& Engine::Current() {
    return *g_current;
}
Engine* Engine::TryCurrent() {
    return g_current;
}

EngineLocals* CurrentEngineLocals() {
    return g_current ? &g_current->Locals() : nullptr;
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
    // Picks the start so that real time carries on without a jump. With 12 s elapsed and a new
    // clock reading 100, the start becomes 88, and a later reading of 100.5 gives 12.5 s.
    clockStart_ = clock_->Now() - time_.realtimeSinceStartup;
}

// ---------------------------------------------------------------- frame loop

// The steps of kFrameSchedule (FrameSchedule.h), in its order; the frame-order test holds the two together.
void Engine::Frame() {
    AdvanceTime();
    RunPhase(FramePhase::Input);
    // Starts run before the fixed steps and updates, so a component enabled earlier gets OnStart
    // first. One enabled later in the frame is live but not started, and the started_ checks below
    // skip it until the next frame.
    RunPendingStarts();
    RunFixedSteps();  // OnFixedUpdate and the physics phase, per fixed step
    ForEachLive([](Component& c) {
        if (c.started_)
            c.OnUpdate();
    });
    routines_.ResumeUpdateWaits(time_.frameCount, time_.time, time_.realtimeSinceStartup);
    RunPhase(FramePhase::Simulate);
    ForEachLive([](Component& c) {
        if (c.started_)
            c.OnLateUpdate();
    });
    RunPhase(FramePhase::Render);
    routines_.ResumeEndOfFrameWaits();
    // Destruction comes after rendering and the end-of-frame routines, so objects whose
    // destruction was requested this frame stay intact until then.
    ProcessDestroyQueue();
    RunPhase(FramePhase::Cleanup);
    UnloadPendingScenes();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        Frame();
}

void Engine::AdvanceTime() {
    // Compacting moves components to new indices, so it happens here, before the frame's passes
    // over live_ begin.
    if (liveHoles_ > 0)
        CompactLive();
    const double now = clock_->Now() - clockStart_;
    double unscaled = now - time_.realtimeSinceStartup;
    time_.realtimeSinceStartup = now;
    // Real time above keeps the full gap, while game time is limited. A 2 s stall with a maximum
    // of 0.1 and a time scale of 0.5 gives an unscaled delta of 0.1 and a delta of 0.05.
    unscaled = std::clamp(unscaled, 0.0, static_cast<double>(time_.maximumDeltaTime));
    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.unscaledTime += unscaled;
    time_.deltaTime = static_cast<float>(unscaled * time_.timeScale);
    time_.time += unscaled * time_.timeScale;
    fixedAccumulator_ += unscaled * time_.timeScale;
}

void Engine::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    if (step <= 0)
        return;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next
    // frame.
    while (fixedAccumulator_ + kStepEpsilon >= step && steps < options_.project.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        ForEachLive([](Component& c) {
            if (c.started_)
                c.OnFixedUpdate();
        });
        RunPhase(FramePhase::Physics);
        time_.inFixedStep = false;
        ++steps;
    }
    // Behind by more than the cap: drop the backlog rather than spiral.
    if (fixedAccumulator_ >= step)
        fixedAccumulator_ = 0;
    // The epsilon lets a step run on slightly too little time, which can leave a tiny negative
    // remainder.
    if (fixedAccumulator_ < 0)
        fixedAccumulator_ = 0;
}

namespace {
// Lets a Connection remove one phase entry, the same way it ends an event subscription.
struct PhaseRemover final : detail::EventCore {
    std::function<void()> remove;
    void Remove(const detail::ListenerSlot*) override {
        if (remove)
            remove();
    }
};
}  // namespace

Connection Engine::Schedule(FrameStep step, std::function<void()> work) {
    auto remover = std::make_shared<PhaseRemover>();
    auto slot = std::make_shared<detail::ListenerSlot>();
    // The work sits behind a shared pointer, so the phase snapshots share one function object, and
    // it outlives its own removal while a snapshot is still running it.
    PhaseEntry entry{step, phaseSeq_++, std::make_shared<std::function<void()>>(std::move(work)), remover,
                     slot};
    const uint64_t seq = entry.seq;
    // Finds the entry by sequence number, since its position in phases_ shifts as others are
    // inserted and erased.
    remover->remove = [this, seq] {
        std::erase_if(phases_, [&](const PhaseEntry& e) { return e.seq == seq; });
        phasesChanged_ = true;
    };
    // The list stays sorted by step, then by sequence number, so work in the same step runs in the
    // order it was scheduled.
    auto pos =
        std::upper_bound(phases_.begin(), phases_.end(), entry, [](const PhaseEntry& a, const PhaseEntry& b) {
            return a.step < b.step || (a.step == b.step && a.seq < b.seq);
        });
    phases_.insert(pos, std::move(entry));
    phasesChanged_ = true;
    return Connection(remover, slot);
}

void Engine::RunPhase(FramePhase phase) {
    // Snapshots are rebuilt only after a change. Appending from the sorted list keeps the order
    // within each phase.
    if (phasesChanged_) {
        std::array<PhaseList, 5> lists;
        for (const PhaseEntry& e : phases_)
            lists[static_cast<size_t>(PhaseOf(e.step))].push_back(e);
        for (size_t i = 0; i < lists.size(); ++i) {
            phaseSnapshots_[i] = std::make_shared<const PhaseList>(std::move(lists[i]));
        }
        phasesChanged_ = false;
    }
    // Held here: work that adds or removes phases replaces the snapshot, never this one.
    const std::shared_ptr<const PhaseList> snapshot = phaseSnapshots_[static_cast<size_t>(phase)];
    for (const PhaseEntry& e : *snapshot) {
        // The snapshot can still hold an entry that earlier work in this phase removed, so its
        // slot is checked just before the call.
        if (e.slot->alive)
            (*e.work)();
    }
}

void Engine::RunPendingStarts() {
    // OnStart can enable further components, which queue themselves for the next round and so
    // still start in this frame.
    for (int round = 0; round < kMaxCascade && !pendingStart_.empty(); ++round) {
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& weak : pending) {
            auto obj = weak.lock();
            if (!obj)
                continue;
            auto& c = static_cast<Component&>(*obj);
            // Cleared even when the start is skipped below, so a component disabled before its
            // start is queued again when it is next enabled.
            c.startQueued_ = false;
            if (c.live_ && !c.started_ && !c.IsDestroyed()) {
                c.started_ = true;
                c.OnStart();
            }
        }
    }
}

template <typename F>
void Engine::ForEachLive(F&& f) {
    // The count is fixed up front: components enabled during the pass are appended beyond it and
    // wait for the next pass. Indexing is needed because those appends may reallocate the vector.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->live_)
            f(*c);
    }
}

void Engine::CompactLive() {
    size_t out = 0;
    for (Component* c : live_) {
        if (!c)
            continue;
        // Keeps the order of the survivors and updates their stored positions: with A, null, B in
        // the list, B moves from index 2 to 1.
        c->liveIndex_ = out;
        live_[out++] = c;
    }
    live_.resize(out);
    liveHoles_ = 0;
}

// ---------------------------------------------------------------- lifecycle

void Engine::ComponentAdded(Component& c) {
    SceneObject& o = *c.object_;
    // Inside a batch, or on an object still dormant from one, no hook runs yet; the outermost
    // Commit picks the component up from this list.
    if (batchDepth_ > 0 || o.dormant_) {
        batchComponents_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
        return;
    }
    c.created_ = true;
    c.OnCreate();
    if (c.HearsContacts() && c.object_)
        ContactListenerCreated.Raise(*c.object_);
    // OnCreate or a listener may have destroyed, disabled or deactivated the component, so its
    // state is read afresh.
    if (!c.IsDestroyed() && c.enabled_ && c.object_ && c.object_->ActiveInHierarchy())
        EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
    if (c.live_ || !c.created_ || c.IsDestroyed())
        return;
    c.live_ = true;
    // Remembering the position lets DisableComponent clear the entry without a search.
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(c.weak_from_this());
    }
    // The hook runs last, when the bookkeeping is complete, so an OnEnable that disables its own
    // component finds a consistent entry to undo.
    c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
    if (!c.live_)
        return;
    // Cleared before the hook, so a nested disable from OnDisable returns at once and the hook
    // runs once per enable.
    c.live_ = false;
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        // Leaves a hole instead of erasing, because ForEachLive may be partway through this list
        // and erasing would shift components past it.
        live_[c.liveIndex_] = nullptr;
        ++liveHoles_;
    }
    c.OnDisable();
    // Comes after the hook so that routines started within OnDisable are stopped too.
    c.StopAllRoutines();
}

void Engine::ActivateSubtree(SceneObject& root) {
    root.Walk(
        [&](SceneObject& o) {
            if (!o.activeSelf_)
                return false;
            for (size_t i = 0; i < o.components_.size(); ++i) {
                // Hooks may add or remove components, so the loop uses an index and holds its own
                // reference to the current one.
                auto c = o.components_[i];
                if (c->enabled_ && !c->IsDestroyed())
                    EnableComponent(*c);
                if (!o.ActiveInHierarchy())
                    return false;  // a hook deactivated it again
            }
            return true;
        },
        true);
}

void Engine::DeactivateSubtree(SceneObject& root) {
    root.Walk(
        [&](SceneObject& o) {
            for (size_t i = 0; i < o.components_.size(); ++i) {
                auto c = o.components_[i];
                DisableComponent(*c);
            }
            return true;
        },
        true);
}

// ---------------------------------------------------------------- creation batches

Engine::CreationBatch::CreationBatch(Engine& engine)
    : engine_(engine),
      firstObject_(engine.batchObjects_.size()),
      firstComponent_(engine.batchComponents_.size()) {
    // The sizes recorded above mark where this batch's entries begin in the shared lists, which is
    // how Abandon tells them from an enclosing batch's.
    ++engine_.batchDepth_;
}

Engine::CreationBatch::~CreationBatch() {
    if (open_)
        Commit();
}

void Engine::CreationBatch::Commit() {
    if (!open_)
        return;
    open_ = false;
    // A nested commit only closes its level. Its objects stay dormant in the shared lists until
    // the outermost batch commits, or go with it if that one is abandoned.
    if (--engine_.batchDepth_ > 0)
        return;
    // The lists are taken out before any hook runs, since a hook may open a batch of its own and
    // add to them.
    auto objects = std::move(engine_.batchObjects_);
    auto components = std::move(engine_.batchComponents_);
    engine_.batchObjects_.clear();
    engine_.batchComponents_.clear();
    // All objects wake before the first OnCreate, so no hook sees a half-dormant batch.
    for (auto& o : objects)
        o->dormant_ = false;
    // Creation and enabling are separate passes, so each OnEnable can count on the batch's other
    // components having had their OnCreate, unless they were destroyed first.
    for (auto& c : components) {
        if (c->IsDestroyed() || !c->object_ || c->created_)
            continue;
        c->created_ = true;
        c->OnCreate();
        if (c->HearsContacts() && c->object_)
            engine_.ContactListenerCreated.Raise(*c->object_);
    }
    for (auto& c : components) {
        // An OnCreate in the pass above may have destroyed or disabled any component in the batch,
        // including ones already created.
        if (!c->created_ || c->IsDestroyed() || !c->enabled_ || !c->object_)
            continue;
        if (c->object_->ActiveInHierarchy())
            engine_.EnableComponent(*c);
    }
}

// Discards the batch without running hooks: its components never had OnCreate, so they get no
// OnDisable or OnDestroy either.
void Engine::CreationBatch::Abandon() {
    if (!open_)
        return;
    open_ = false;
    --engine_.batchDepth_;
    // Only what this batch made goes; an enclosing batch keeps its own objects.
    auto& allObjects = engine_.batchObjects_;
    auto& allComponents = engine_.batchComponents_;
    const auto firstObject =
        allObjects.begin() + static_cast<std::ptrdiff_t>(std::min(firstObject_, allObjects.size()));
    const auto firstComponent =
        allComponents.begin() + static_cast<std::ptrdiff_t>(std::min(firstComponent_, allComponents.size()));
    // These copies keep everything alive after the shared lists are trimmed, until it has been
    // detached and marked.
    std::vector<std::shared_ptr<SceneObject>> objects(firstObject, allObjects.end());
    std::vector<std::shared_ptr<Component>> components(firstComponent, allComponents.end());
    allObjects.erase(firstObject, allObjects.end());
    allComponents.erase(firstComponent, allComponents.end());
    for (auto& c : components) {
        // A component may have been added to an object older than the batch, which survives and
        // must let go of it.
        if (SceneObject* o = c->object_) {
            std::erase_if(o->components_, [&](const std::shared_ptr<Component>& x) { return x == c; });
        }
        c->destroyed_ = true;
    }
    for (auto& o : objects) {
        // Marking a parent also marks its descendants, so children made in the same batch are
        // often done already.
        if (o->IsDestroyed())
            continue;
        o->DetachFromParent();
        engine_.MarkDestroyed(*o);
    }
}

// ---------------------------------------------------------------- scenes and objects

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    // Each scene has its own heap allocation, so references to it stay valid as the list grows.
    scenes_.push_back(std::make_unique<Scene>(*this, nextSceneId_++, std::move(name), buildIndex));
    Scene& scene = *scenes_.back();
    // The persistent scene is created before persistent_ is set, so it never becomes active here;
    // the first scene after it does.
    if (!active_ && persistent_)
        active_ = &scene;
    return scene;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) {
        if (s->IsLoaded() && s.get() != persistent_)
            out.push_back(s.get());
    }
    return out;
}

Scene* Engine::FindScene(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->IsLoaded() && s->Name() == name)
            return s.get();
    }
    return nullptr;
}

Scene* Engine::FindSceneById(uint64_t id) const {
    for (const auto& s : scenes_) {
        if (s->Id() == id)
            return s.get();
    }
    return nullptr;
}

void Engine::SetActiveScene(Scene* scene) {
    if (scene && scene->IsLoaded() && scene != persistent_)
        active_ = scene;
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == persistent_ || !scene.loaded_)
        return;
    // Only marks the scene, which hides it from LoadedScenes and FindScene at once; its objects
    // are torn down at the end of the frame. If it was active, the first other loaded scene takes
    // over, or none.
    scene.loaded_ = false;
    if (active_ == &scene) {
        active_ = nullptr;
        for (const auto& s : scenes_) {
            if (s->IsLoaded() && s.get() != persistent_) {
                active_ = s.get();
                break;
            }
        }
    }
}

void Engine::UnloadPendingScenes() {
    for (size_t i = 0; i < scenes_.size();) {
        Scene& scene = *scenes_[i];
        if (scene.loaded_) {
            ++i;
            continue;
        }
        // The loop walks a copy, so hooks that add or remove roots cannot disturb it.
        auto roots = scene.roots_;
        for (auto& root : roots) {
            if (!root->IsDestroyed())
                DestroyObjectTree(*root);
        }
        // Taken out of the list before the event, so listeners get a valid scene that
        // FindSceneById no longer returns. The index stays put because the next scene moves into
        // this slot.
        std::unique_ptr<Scene> gone = std::move(scenes_[i]);
        scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(i));
        SceneUnloaded.Raise(*gone);
    }
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!object)
        return;
    // The whole tree moves, whichever object in it was named, because a child shares its root's
    // scene.
    SceneObject* root = object->Root();
    if (root->scene_ == persistent_)
        return;
    // Holds the root while it belongs to neither scene's list.
    auto self = std::static_pointer_cast<SceneObject>(root->shared_from_this());
    root->DetachFromParent();
    persistent_->roots_.push_back(self);
    root->Walk([&](SceneObject& o) {
        o.scene_ = persistent_;
        return true;
    });
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent, Scene* scene) {
    auto object = std::shared_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    // A parent decides the scene, and the scene argument counts only for roots. Without an active
    // scene, a new one is made and becomes active.
    if (parent) {
        object->scene_ = parent->scene_;
        object->parent_ = parent;
        parent->children_.push_back(object);
    } else {
        if (!scene)
            scene = active_ ? active_ : &CreateScene("Untitled");
        object->scene_ = scene;
        scene->roots_.push_back(object);
    }
    if (batchDepth_ > 0) {
        object->dormant_ = true;
        batchObjects_.push_back(object);
    }
    // The parent's or scene's list owns the object; the caller gets a plain pointer.
    return object.get();
}

SceneObject* Engine::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    for (const auto& s : scenes_) {
        if (!s->IsLoaded())
            continue;
        for (const auto& root : s->roots_) {
            root->Walk(
                [&](SceneObject& o) {
                    if (found)
                        return false;
                    // An object waiting to be destroyed is passed over, so a replacement with the
                    // same name can be found in the same frame.
                    if (o.Name() == name && !o.IsDestroyRequested()) {
                        found = &o;
                        return false;
                    }
                    return true;
                },
                false);
            if (found)
                return found;
        }
    }
    return found;
}

size_t Engine::LiveObjectCount() const {
    size_t n = 0;
    for (const auto& s : scenes_) {
        if (s->IsLoaded())
            n += s->ObjectCount();
    }
    return n;
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(EngineObject* target, double delay) {
    if (!target || target->destroyed_)
        return;
    // An immediate request marks the target, so repeats are ignored. A delayed one leaves it
    // unmarked, so an immediate request can still overtake it, and the later entry then finds the
    // target destroyed and does nothing.
    if (delay <= 0) {
        if (target->destroyRequested_)
            return;
        target->destroyRequested_ = true;
    }
    // Delays count in scaled game time, so they stand still while the time scale is 0. The queue
    // shares ownership, keeping the target alive until its turn.
    destroyQueue_.push_back({target->shared_from_this(), time_.time + std::max(0.0, delay), destroySeq_++});
}

void Engine::ProcessDestroyQueue() {
    for (int round = 0; round < kMaxCascade; ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : destroyQueue_) {
            (p.dueTime <= time_.time + kStepEpsilon ? due : later).push_back(std::move(p));
        }
        // The queue is replaced before anything is destroyed, so requests made by teardown hooks
        // land in it and are handled in the next round.
        destroyQueue_ = std::move(later);
        if (due.empty())
            return;
        for (auto& p : due)
            DestroyNow(*p.target);
    }
}

void Engine::DestroyNow(EngineObject& target) {
    if (target.destroyed_)
        return;
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        DestroyObjectTree(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        DestroyComponent(*component, true);
    } else {
        target.destroyed_ = true;
    }
}

void Engine::DestroyObjectTree(SceneObject& root) {
    if (root.destroyed_)
        return;
    auto keep = std::static_pointer_cast<SceneObject>(root.shared_from_this());
    root.destroyRequested_ = true;
    // The whole tree is disabled before any of it is destroyed, so every OnDisable comes before
    // the first OnDestroy.
    DeactivateSubtree(root);
    root.Walk([&](SceneObject& o) {
        o.destroyRequested_ = true;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            auto c = o.components_[i];
            // The component is not detached here, since erasing it would shift the list this loop
            // is indexing.
            DestroyComponent(*c, false);
        }
        return true;
    });
    root.DetachFromParent();
    MarkDestroyed(root);
}

void Engine::DestroyComponent(Component& c, bool detach) {
    if (c.destroyed_)
        return;
    // Erasing the component from its object below may drop the last other reference to it.
    auto keep = c.shared_from_this();
    c.destroyRequested_ = true;
    DisableComponent(c);
    // A component that never had OnCreate gets no OnDestroy.
    if (c.created_)
        c.OnDestroy();
    // DisableComponent returns early for a component that was not live, and OnDestroy may have
    // started routines, so they are stopped here as well.
    c.StopAllRoutines();
    c.destroyed_ = true;
    if (detach && c.object_) {
        std::erase_if(c.object_->components_,
                      [&](const std::shared_ptr<Component>& x) { return x.get() == &c; });
    }
}

void Engine::MarkDestroyed(SceneObject& root) {
    root.Walk([](SceneObject& o) {
        o.destroyed_ = true;
        o.destroyRequested_ = true;
        for (auto& c : o.components_)
            c->destroyed_ = true;
        return true;
    });
    // A handle inside the tree to the tree itself (a component naming its own object, a child's component
    // naming its root's component) would keep the destroyed tree alive in a cycle. Destroyed objects let
    // go of their children and components; each stays readable on its own for whoever holds a handle
    // (a component handle keeps its object too).
    std::vector<std::shared_ptr<Component>> released;
    // Components are parked in the outer list so that none is freed until the whole tree has been
    // taken apart.
    std::function<void(SceneObject&)> release = [&](SceneObject& o) {
        for (auto& c : o.components_)
            released.push_back(std::move(c));
        o.components_.clear();
        auto children = std::move(o.children_);
        o.children_.clear();
        for (auto& child : children) {
            // A child kept alive by a handle must not point to a parent that may be freed before
            // it.
            child->parent_ = nullptr;
            release(*child);
        }
    };
    release(root);
}

// ---------------------------------------------------------------- application

void Engine::SetPaused(bool paused) {
    if (paused_ == paused)
        return;
    paused_ = paused;
    // Reaches live components even if their OnStart has not run yet, unlike the update passes.
    ForEachLive([&](Component& c) { c.OnPause(paused); });
}

void Engine::Quit() {
    if (quitRequested_)
        return;
    // The current frame still runs to its end; RunFrames checks the flag before beginning another.
    quitRequested_ = true;
    ForEachLive([](Component& c) { c.OnQuit(); });
}

void Engine::SendContact(SceneObject& target, ContactMessage message) {
    auto keep = target.shared_from_this();
    // Handlers may add or remove components, so the message goes to those present when it arrived.
    const auto components = target.components_;
    const auto* contact = std::get_if<std::reference_wrapper<const Contact>>(&message);
    for (const auto& c : components) {
        // Checked before each handler, because an earlier one may have deactivated the target or
        // asked for its destruction, which ends delivery.
        if (target.IsDestroyRequested() || !target.ActiveInHierarchy())
            return;
        if (!c->created_ || c->IsDestroyRequested())
            continue;
        if (contact)
            c->OnContact(contact->get());
        else
            c->OnTriggerContact(std::get<std::reference_wrapper<Collider>>(message).get());
    }
}

}  // namespace engine
