#pragma once
// The engine: scenes and their objects, the lifecycle hooks, the frame loop, deferred destruction,
// routines, time and the random source.
//
// Hooks. Components created by a creation batch (a loaded scene, an instantiated template) run OnCreate
// all together, then OnEnable for those enabled on active objects; a component added on its own runs both
// at once. OnStart runs once before the first OnUpdate. Deactivating an object runs OnDisable on its
// subtree and stops the routines those components host; destroying runs OnDisable (if enabled) and then
// OnDestroy (if OnCreate ran).
//
// Frame order (Frame()): see FrameSchedule.h, which names every step and every slot facilities plug
// into. In short: advance time; the input phase; pending OnStart; 0..n fixed steps (at most
// maxFixedStepsPerFrame) of OnFixedUpdate and the physics phase; OnUpdate; routines waiting on a frame,
// seconds or a condition, in the order they were started; the simulate phase; OnLateUpdate; the render
// phase; routines waiting for the end of the frame; deferred destruction; the cleanup phase; pending
// scene unloads.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/EngineLocals.h"
#include "engine/core/Event.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// What the physics layer hands a body's components after a step: a solid contact, or for a trigger
// the other collider.
using ContactMessage = std::variant<std::reference_wrapper<const Contact>, std::reference_wrapper<Collider>>;

struct EngineOptions {
    bool headless = true;
    uint64_t seed = 1;
    double headlessFrameTime = 1.0 / 60.0;
    ProjectSettings project;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the static facades (Time, LayerMask, Destroy, ...) talk to: the most recently made one
    // that is still alive.
    static Engine& Current();
    static Engine* TryCurrent();

    bool Headless() const { return options_.headless; }
    // The seed the game's random source started from (a replay records it).
    uint64_t Seed() const { return options_.seed; }
    const ProjectSettings& Project() const { return options_.project; }
    ProjectSettings& MutableProject() { return options_.project; }

    // --- frame loop ---
    void Frame();
    void RunFrames(int count);
    // Runs `work` every frame in the schedule's slot `step` (FrameSchedule.h), after the work added to it
    // before. Ends with the connection.
    Connection Schedule(FrameStep step, std::function<void()> work);
    // The old numbered form, kept while code written against it is merged: `work` lands in the slot its
    // order number used to place it in. New code uses Schedule.
    Connection AddPhase(FramePhase phase, std::function<void()> work, int order = 0) {
        return Schedule(StepForPhaseOrder(phase, order), std::move(work));
    }

    InputQueue& Input() { return input_; }
    ScreenState& GetScreen() { return screen_; }
    const ScreenState& GetScreen() const { return screen_; }

    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    void SetClock(std::unique_ptr<Clock> clock);
    Random& GetRandom() { return random_; }
    RoutineScheduler& Routines() { return routines_; }
    // Per-engine state of the static facades (StaticEvent listeners).
    EngineLocals& Locals() { return locals_; }
    const EngineLocals& Locals() const { return locals_; }

    // --- scenes ---
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Objects kept across scene loads live here.
    Scene& PersistentScene() { return *persistent_; }
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(std::string_view name) const;
    Scene* FindSceneById(uint64_t id) const;
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene);
    // Marks the scene unloaded now; its objects are destroyed at the end of the frame.
    void UnloadScene(Scene& scene);
    void DontDestroyOnLoad(SceneObject* root);
    Event<Scene&> SceneUnloaded;
    // A component that hears contacts (Component::HearsContacts) was created on an object: the physics
    // pairs its object's triggers anew.
    Event<SceneObject&> ContactListenerCreated;

    // --- objects ---
    // A new object under `parent`, or a root of `scene` (default: the active scene).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
    // Destruction at the end of this frame, or `delay` seconds of game time later. Harmless twice.
    void Destroy(EngineObject* target, double delay = 0);
    // The first active object with that name in any loaded scene.
    SceneObject* FindObject(std::string_view name) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& s : scenes_) {
            if (!s->IsLoaded())
                continue;
            for (T* t : s->FindObjectsOfType<T>(includeInactive))
                out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    size_t LiveObjectCount() const;

    // --- application ---
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Runs OnQuit everywhere once and asks the main loop to stop.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // Contact delivery for the physics layer: OnContact or OnTriggerContact of every live component on
    // `target`, stopping if the object is destroyed or deactivated on the way.
    void SendContact(SceneObject& target, ContactMessage message);

    // --- creation batches (used by scene and template loading) ---
    // While a batch is open, new components wait; Commit runs OnCreate for all of them in creation order,
    // then OnEnable for those that are active. Abandon destroys what was built without running any hook.
    class CreationBatch {
    public:
        explicit CreationBatch(Engine& engine);
        ~CreationBatch();
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;
        void Commit();
        void Abandon();

    private:
        Engine& engine_;
        bool open_ = true;
        // Where this batch's entries start in the engine's lists: an inner batch abandons only its own.
        size_t firstObject_ = 0;
        size_t firstComponent_ = 0;
    };

private:
    friend class SceneObject;
    friend class Component;

    struct PhaseEntry {
        FrameStep step;
        uint64_t seq;
        std::shared_ptr<std::function<void()>> work;
        std::shared_ptr<detail::EventCore> remover;
        std::shared_ptr<detail::ListenerSlot> slot;
    };
    struct PendingDestroy {
        std::shared_ptr<EngineObject> target;
        double dueTime;
        uint64_t seq;
    };

    void AdvanceTime();
    void RunPhase(FramePhase phase);
    void RunPendingStarts();
    void RunFixedSteps();
    void ProcessDestroyQueue();
    void UnloadPendingScenes();

    // Lifecycle plumbing, called by SceneObject and Component.
    void ComponentAdded(Component& c);
    void ActivateSubtree(SceneObject& o);
    void DeactivateSubtree(SceneObject& o);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyNow(EngineObject& target);
    void DestroyObjectTree(SceneObject& o);
    void DestroyComponent(Component& c, bool detach);
    void MarkDestroyed(SceneObject& o);
    void CompactLive();
    template <typename F>
    void ForEachLive(F&& f);

    // First, so it is destroyed last: teardown hooks may still reach static events.
    EngineLocals locals_;
    EngineOptions options_;
    TimeState time_;
    InputQueue input_;
    ScreenState screen_;
    std::unique_ptr<Clock> clock_;
    double clockStart_ = 0;
    double fixedAccumulator_ = 0;
    Random random_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    uint64_t nextSceneId_ = 1;

    std::vector<Component*> live_;  // enabled on active objects, in the order they were enabled
    size_t liveHoles_ = 0;
    std::vector<std::weak_ptr<EngineObject>> pendingStart_;
    std::vector<PendingDestroy> destroyQueue_;
    uint64_t destroySeq_ = 0;

    int batchDepth_ = 0;
    std::vector<std::shared_ptr<Component>> batchComponents_;
    std::vector<std::shared_ptr<SceneObject>> batchObjects_;

    std::vector<PhaseEntry> phases_;
    uint64_t phaseSeq_ = 0;
    // Per phase, the entries as of the last change: running a phase copies nothing unless it changed.
    using PhaseList = std::vector<PhaseEntry>;
    std::array<std::shared_ptr<const PhaseList>, 5> phaseSnapshots_;
    bool phasesChanged_ = true;

    bool paused_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
};

// Static conveniences over the current engine.
inline void Destroy(EngineObject* target, double delay = 0) {
    Engine::Current().Destroy(target, delay);
}
inline Random& GameRandom() {
    return Engine::Current().GetRandom();
}

}  // namespace engine
