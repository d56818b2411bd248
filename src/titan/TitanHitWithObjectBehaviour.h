#pragma once
// A swing of the held object (a tree) at the tapped point: the body turns, the hands swing the object
// down onto the point, its hit source does the damage, and everything swings back. The object stays held.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "vocabulary/GameInterfaces.h"

namespace game {

class TitanController;
class InteractableObject;

class TitanHitWithObjectBehaviour : public engine::Behaviour {
    TITAN_CLASS(TitanHitWithObjectBehaviour)
public:
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine HitWithObject(engine::Handle<InteractableObject> obj,
                                  engine::Handle<IDestroyable> destroyable, engine::Vec3 position,
                                  std::function<void()> onHit);

private:
    engine::Routine Swing(engine::Handle<InteractableObject> obj, engine::Handle<IDestroyable> destroyable,
                          engine::Vec3 position);

    engine::Handle<TitanController> _titanController;
    engine::Curve _hitCurve;
    engine::Curve _cameraCurve;
};

}  // namespace game
