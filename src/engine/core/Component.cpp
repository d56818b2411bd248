/*
 * Holds the component's side of enabling and of routines. The enabled flag is stored here, while
 * the engine does the work of adding the component to its live list and running hooks. Routines
 * are refused unless the component is active, and are tracked by weak pointers.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

std::shared_ptr<EngineObject> Component::KeepAlive() const {
    return object_ ? object_->weak_from_this().lock() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Before OnCreate has run, only the flag changes; the engine reads it when it creates the
    // component.
    if (!object_ || IsDestroyed() || !created_)
        return;
    Engine& engine = object_->GetEngine();
    if (enabled && object_->ActiveInHierarchy()) {
        engine.EnableComponent(*this);
    } else if (!enabled) {
        engine.DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && !IsDestroyed() && !object_->dormant_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid())
        return {};
    if (!IsActiveAndEnabled()) {
        log::Warning("Routine not started: " + std::string(ClassName()) + " on '" +
                     (object_ ? object_->Name() : std::string("?")) + "' is not active and enabled");
        return {};
    }
    // Drops finished and freed tasks, so a component that starts many routines does not grow its
    // list forever.
    std::erase_if(routines_, [](const std::weak_ptr<RoutineTask>& w) {
        auto t = w.lock();
        return !t || t->done;
    });
    RoutineHandle handle = object_->GetEngine().Routines().Start(this, std::move(routine));
    return handle;
}

void Component::StopAllRoutines() {
    // Taking the list out first keeps the loop on its own copy.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& w : routines) {
        if (auto t = w.lock())
            RoutineScheduler::Stop(*t);
    }
}

}  // namespace engine
