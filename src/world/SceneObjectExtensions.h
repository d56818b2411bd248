#pragma once
// Frame-stepped moves and turns of an object, in world or parent space. The caller starts them on a
// component of its own (StartRoutine) and may stop them. Each ends exactly on its target, then calls its
// completion. An empty curve means linear; a duration of 0 or less reaches the target at once.

#include <functional>

#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "vocabulary/GameEnums.h"

namespace engine {
class SceneObject;
}

namespace game {

struct SceneObjectExtensions {
    static engine::Routine MoveToPoint(engine::Handle<engine::SceneObject> object, engine::Vec3 target,
                                       float duration, engine::Curve curve, std::function<void()> onComplete,
                                       TransformSpace space);
    static engine::Routine RotateToAngle(engine::Handle<engine::SceneObject> object, engine::Quat target,
                                         float duration, engine::Curve curve,
                                         std::function<void()> onComplete, TransformSpace space);
};

}  // namespace game
