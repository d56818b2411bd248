/*
 * Fires the held object at a point. The camera routine starts at once; half a second later the
 * animation starts and the object's IShootable gets a unit direction. Once the routine has got
 * past its first Titan check, onShooted is called even if the Titan or object vanished meanwhile.
 */
#include "titan/TitanShootBehaviour.h"

#include "engine/core/SceneObject.h"
#include "titan/TitanCameraMoves.h"
#include "titan/TitanController.h"
#include "world/InteractableObject.h"

namespace game {

void TitanShootBehaviour::Fields(engine::FieldVisitor& f) {
    f.Field("_titanController", _titanController);
    f.Field("_cameraCurve", _cameraCurve);
}

engine::Routine TitanShootBehaviour::Shoot(engine::Handle<InteractableObject> obj, engine::Vec3 position,
                                           std::function<void()> onShooted) {
    engine::Handle<TitanController> titan = _titanController;
    if (!titan)
        co_return;
    titan->StartRoutine(TitanCameraMoves::Shot(titan, position, _cameraCurve));
    co_await engine::WaitForSeconds(0.5);
    if (titan && obj) {
        titan->StartAnimation(TriggerAction::Shoot, obj.Get());
        // Taken after the wait, from where the object is now.
        const engine::Vec3 direction = engine::math::SafeNormalize(position - obj->Object()->Position());
        if (auto* shootable = obj->GetComponent<IShootable>())
            shootable->Shoot(direction);
    }
    if (onShooted)
        onShooted();
}

}  // namespace game
