#pragma once
// A shot of the held cannon at the tapped point; the body turns toward it and back, the cannon stays held
// and the idle sway stays off.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

class TitanController;
class InteractableObject;

class TitanShootBehaviour : public engine::Behaviour {
    TITAN_CLASS(TitanShootBehaviour)
public:
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine Shoot(engine::Handle<InteractableObject> obj, engine::Vec3 position,
                          std::function<void()> onShooted);

private:
    engine::Handle<TitanController> _titanController;
    engine::Curve _cameraCurve;
};

}  // namespace game
