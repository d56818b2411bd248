#pragma once
// A throw of the held object at the tapped point: released after the animation row's delay, flown by the
// object's own throw; the camera looks after it and, when it returns, the Titan lets go of the object.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"

namespace game {

class TitanController;
class InteractableObject;

class TitanThrowBehaviour : public engine::Behaviour {
    TITAN_CLASS(TitanThrowBehaviour)
public:
    static engine::StaticEvent<> OnThrowStart;

    void Fields(engine::FieldVisitor& f) override;

    engine::Routine Throw(engine::Handle<InteractableObject> obj, engine::Vec3 position,
                          std::function<void()> onThrown);

private:
    engine::Routine Release(engine::Handle<InteractableObject> obj, engine::Vec3 position);

    engine::Handle<TitanController> _titanController;
    engine::Curve _cameraCurve;
};

}  // namespace game
