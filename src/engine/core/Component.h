#pragma once
// Components: the parts of a scene object. Behaviour components override the hooks; the engine calls them
// in the order the engine contract fixes (see Engine.h).

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ClassName.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class FieldVisitor;
class Collider;
struct Contact;

class Component : public EngineObject {
public:
    static constexpr std::string_view kClassName = "Component";
    virtual std::string_view ClassName() const { return kClassName; }

    // The data fields of the class, declared once; data files, copies and validation go through this.
    virtual void Fields(FieldVisitor& fields) {}

    // The object this component is on; null once the object itself has been freed.
    SceneObject* Object() const { return object_; }
    std::shared_ptr<EngineObject> KeepAlive() const override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs `routine` synchronously up to its first wait, then from the engine's frame loop. Refused (with
    // a warning) while the component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine) { routine.Stop(); }
    void StopAllRoutines();

    template <typename T>
    T* GetComponent() const;

    // Whether the class overrides OnContact or OnTriggerContact (TITAN_CLASS works it out): the physics
    // pairs a trigger with nothing unless someone on either side hears it.
    virtual bool HearsContacts() const { return false; }

    // Whether the component only changes how its object looks (a renderer, a light, particles), never
    // what happens in play; tools that compare runs (the replays' world hash) leave such objects out.
    virtual bool OnlyDraws() const { return false; }

protected:
    Component() = default;

    // Hooks. See Engine.h for when each runs.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool paused) {}
    virtual void OnQuit() {}
    virtual void OnContact(const Contact& contact) {}
    virtual void OnTriggerContact(Collider& other) {}
    // The object moved to another parent, or its layer changed (physics regroups its colliders here).
    virtual void OnHierarchyChanged() {}
    virtual void OnLayerChanged() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // OnCreate has run
    bool live_ = false;     // OnEnable has run without a matching OnDisable
    bool started_ = false;  // OnStart has run
    bool startQueued_ = false;
    size_t liveIndex_ = 0;
    std::vector<std::weak_ptr<RoutineTask>> routines_;
};

// Game behaviours derive from Behaviour; it is the component that carries game logic and hooks.
class Behaviour : public Component {
public:
    static constexpr std::string_view kClassName = "Behaviour";
    std::string_view ClassName() const override { return kClassName; }
};

}  // namespace engine
