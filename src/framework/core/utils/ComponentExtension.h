#pragma once
// Stops a routine if it runs and clears its handle, so the handle reads as "none" afterwards.

#include "engine/core/Component.h"

namespace Zemra::Core {

struct ComponentExtension {
    static void TryStopRoutine(engine::Component& component, engine::RoutineHandle& handle) {
        if (handle.IsRunning())
            component.StopRoutine(handle);
        handle = engine::RoutineHandle();
    }
};

}  // namespace Zemra::Core
