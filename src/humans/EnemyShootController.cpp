/*
 * Runs a throw as one routine that the animation paces. Throw starts it, the routine fires the
 * animator trigger and then sleeps until the swing event sets the ready flag through ObjectReady.
 * It then launches the projectile, removes the weapon in hand, waits a moment and reports
 * completion.
 */
#include "humans/EnemyShootController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "humans/HumanAttacking.h"
#include "titan/AnimationEventReciever.h"
#include "vocabulary/TitanLink.h"

namespace game {

void EnemyShootController::Fields(engine::FieldVisitor& f) {
    f.Field("_humanAnimator", _humanAnimator);
    f.Field("_enemyShootSettings", _enemyShootSettings);
    f.Field("_animationEventReciever", _animationEventReciever);
    f.Field("_parentTransform", _parentTransform);
}

void EnemyShootController::OnStart() {
    _human.Reset(Object()->GetComponentInParent<HumanAttacking>(true));
    // References set in the data win; the search only fills the empty ones.
    if (!_animationEventReciever)
        _animationEventReciever.Reset(Object()->GetComponentInParent<AnimationEventReciever>(true));
    if (!_humanAnimator && _human.Get())
        _humanAnimator.Reset(_human->HumanAnimator());
    if (AnimationEventReciever* events = _animationEventReciever.Get())
        _released = events->OnObjectSwingFinished.Subscribe([this] { ObjectReady(); });
}

void EnemyShootController::OnDestroy() {
    // The subscription calls into this object, so it is dropped before the handles are cleared.
    _released = {};
    _human.Reset();
    _humanAnimator.Reset();
    _animationEventReciever.Reset();
    _parentTransform.Reset();
}

// A new throw replaces the running one, whose callback is then not called. An inactive thrower
// starts nothing and does not call back either.
void EnemyShootController::Throw(std::function<void()> onComplete) {
    _throwRoutine.Stop();
    if (IsActiveAndEnabled())
        _throwRoutine = StartRoutine(ThrowRoutine(std::move(onComplete)));
}

void EnemyShootController::StopThrowRoutine() {
    _throwRoutine.Stop();
}

engine::Routine EnemyShootController::ThrowRoutine(std::function<void()> onComplete) {
    const EnemyShootSettings* settings = _enemyShootSettings.Peek();
    if (!settings)
        co_return;
    // A copy, so that the values stay the same across the waits below even if the settings are
    // changed or swapped.
    const EnemyShootInfo info = settings->Info();
    // Cleared before the trigger is set; a flag left over from the last throw would release the
    // projectile at once.
    _isObjReady = false;
    if (engine::anim::Animator* animator = _humanAnimator.Get())
        animator->SetTrigger(info._throwTriggerName);
    co_await engine::WaitUntil([this] { return _isObjReady; });
    engine::SceneObject* hand = _parentTransform.Get() ? _parentTransform.Get() : Object();
    const engine::Vec3 from = hand->Position();
    engine::Quat rotation = engine::math::Identity();
    if (engine::SceneObject* aim = TitanLink::SpearTarget()) {
        const engine::Vec3 look = aim->Position() - Object()->Position();
        // A target at practically the same point gives no direction, and normalizing a zero vector
        // would divide by zero, so the projectile keeps the identity rotation.
        if (glm::length(look) > 1e-4f)
            rotation = engine::math::LookRotation(glm::normalize(look));
    }
    if (engine::SceneObject* projectile = engine::Instantiate(info._objTemplate, from, rotation, nullptr)) {
        projectile->SetParent(nullptr, true);
        const float damage = _human.Peek() ? _human.Peek()->FullDamage() : 0;
        if (auto* flying = projectile->GetComponent<ThrowableObject>())
            flying->Throw(info, damage);
    }
    if (HumanAttacking* human = _human.Get()) {
        if (engine::SceneObject* weapon = human->Weapon())
            engine::Destroy(weapon);
    }
    co_await engine::WaitForSeconds(AFTER_THROW_WAIT);
    if (onComplete)
        onComplete();
}

}  // namespace game
