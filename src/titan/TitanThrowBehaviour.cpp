/*
 * Throws the held object at a point. Throw starts the camera move alongside, waits for Release and
 * then calls onThrown, even if the object vanished before it could be released. Release raises
 * OnThrowStart, starts the animation, waits out its delay, then detaches the object and passes its
 * IThrowable a unit direction.
 */
#include "titan/TitanThrowBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "titan/TitanCameraMoves.h"
#include "titan/TitanController.h"
#include "world/InteractableObject.h"

namespace game {

engine::StaticEvent<> TitanThrowBehaviour::OnThrowStart;

void TitanThrowBehaviour::Fields(engine::FieldVisitor& f) {
    f.Field("_titanController", _titanController);
    f.Field("_cameraCurve", _cameraCurve);
}

engine::Routine TitanThrowBehaviour::Throw(engine::Handle<InteractableObject> obj, engine::Vec3 position,
                                           std::function<void()> onThrown) {
    engine::Handle<TitanController> titan = _titanController;
    if (!titan)
        co_return;
    titan->StartRoutine(TitanCameraMoves::HitOrThrow(titan, position, _cameraCurve, true));
    co_await Release(obj, position);
    if (onThrown)
        onThrown();
}

engine::Routine TitanThrowBehaviour::Release(engine::Handle<InteractableObject> obj, engine::Vec3 position) {
    engine::Handle<TitanController> titan = _titanController;
    OnThrowStart.Raise();
    if (titan)
        titan->StartAnimation(TriggerAction::Throw, obj.Get());
    // The delay depends on both the action and the object; without a Titan the default applies.
    const float delay = titan ? titan->DelayTimeFor(TriggerAction::Throw, obj.Get())
                              : AnimationActionInfo::DEFAULT_DELAY_TIME;
    co_await engine::WaitForSeconds(delay);
    // Looked up again, since the object may have been destroyed during the delay.
    InteractableObject* o = obj.Get();
    if (!o || !o->Object())
        co_return;
    o->Object()->SetParent(nullptr, true);
    // Aimed from the release position, not from where the object was when the throw began.
    const engine::Vec3 direction = engine::math::SafeNormalize(position - o->Object()->Position());
    if (auto* throwable = o->GetComponent<IThrowable>())
        throwable->Throw(direction);
    engine::Audio::PlayAt("throw_whoosh", o->Object()->Position());
}

}  // namespace game
