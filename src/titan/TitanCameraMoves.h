#pragma once
// The camera moves that accompany the Titan's actions: the head turns toward the action point while the
// body rises behind the hands to look down on them, then both return to the rig's initial pose.

#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class TitanController;

struct TitanCameraMoves {
    // Hit: the move starts at once. Throw: it starts a frame later, and on its return the Titan lets go of
    // the thrown object and the idle sway starts again.
    static engine::Routine HitOrThrow(engine::Handle<TitanController> titan, engine::Vec3 position,
                                      engine::Curve curve, bool isThrow);
    static engine::Routine Shot(engine::Handle<TitanController> titan, engine::Vec3 position,
                                engine::Curve curve);
};

}  // namespace game
