#pragma once
// How an armed human throws: set the throwing trigger, wait for the animation's release frame, let the
// projectile go at the Titan and drop the weapon in hand.

#include <functional>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "vocabulary/EnemyShootInfo.h"
#include "world/ThrowableObject.h"

namespace engine::anim {
class Animator;
}

namespace game {

class AnimationEventReciever;
class HumanAttacking;

class EnemyShootSettings : public engine::Asset {
    TITAN_CLASS(EnemyShootSettings)
public:
    void Fields(engine::FieldVisitor& f) override { f.Field("_info", _info); }
    const EnemyShootInfo& Info() const { return _info; }
    EnemyShootInfo& MutableInfo() { return _info; }

private:
    EnemyShootInfo _info;
};

// The two projectiles add nothing to their base.
class Arrow : public ThrowableObject {
    TITAN_CLASS(Arrow)
};

class Spear : public ThrowableObject {
    TITAN_CLASS(Spear)
};

class EnemyShootController : public engine::Behaviour {
    TITAN_CLASS(EnemyShootController)
public:
    // After the release, the thrower waits this long before it goes on.
    static constexpr double AFTER_THROW_WAIT = 1.0;

    void Fields(engine::FieldVisitor& f) override;

    void Throw(std::function<void()> onComplete);
    void StopThrowRoutine();
    bool IsThrowing() const { return _throwRoutine.IsRunning(); }
    // The release frame of the throwing animation.
    void ObjectReady() { _isObjReady = true; }
    void SetSettings(EnemyShootSettings* settings) { _enemyShootSettings.Reset(settings); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine ThrowRoutine(std::function<void()> onComplete);

    engine::Handle<engine::anim::Animator> _humanAnimator;
    engine::Handle<EnemyShootSettings> _enemyShootSettings;
    engine::Handle<AnimationEventReciever> _animationEventReciever;
    engine::Handle<engine::SceneObject> _parentTransform;
    engine::Handle<HumanAttacking> _human;
    bool _isObjReady = false;
    engine::RoutineHandle _throwRoutine;
    engine::ScopedConnection _released;
};

}  // namespace game
