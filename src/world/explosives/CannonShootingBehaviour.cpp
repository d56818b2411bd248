/*
 * Spends a cannon's balls one Shoot call at a time and switches the cannon to throwing after the
 * last. Shoot lowers the count at once and starts ShotRoutine, which waits out the shot animation,
 * plays the effects, makes a ball at the muzzle and launches it a frame later. Cannon and ball are
 * reached through handles after each wait, since either may be gone by then.
 */
#include "world/explosives/CannonShootingBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Audio.h"
#include "flow/HapticController.h"
#include "vocabulary/TitanLink.h"
#include "world/TimedEffect.h"
#include "world/explosives/Cannon.h"
#include "world/explosives/CannonBall.h"

namespace game {

void CannonShootingBehaviour::Fields(engine::FieldVisitor& f) {
    f.Field("_maximumAngularShake", _maximumAngularShake);
}

void CannonShootingBehaviour::OnCreate() {
    _parent.Reset(GetComponent<Cannon>());
}

// The cannon found in OnCreate supplies the real count; without one the default of 3 stays.
void CannonShootingBehaviour::OnStart() {
    if (const Cannon* cannon = _parent.Get())
        _cannonballCount = cannon->CannonballCount();
}

void CannonShootingBehaviour::Shoot(const engine::Vec3& directionVector) {
    // With 3 balls, the first two calls return with 2 and 1 left, and the third reaches 0 and goes
    // on to the switch. A call with none left fires nothing and only repeats the switch.
    if (_cannonballCount > 0) {
        StartRoutine(ShotRoutine(directionVector));
        --_cannonballCount;
        if (_cannonballCount > 0)
            return;
    }
    SetIsActionAvailable(false);
    if (auto* throwing = GetComponent<CannonThrowingBehaviour>())
        throwing->SetIsActionAvailable(true);
}

engine::Routine CannonShootingBehaviour::ShotRoutine(engine::Vec3 direction) {
    co_await engine::WaitForSeconds(TitanLink::AnimationDelay(TriggerAction::Shoot, _parent.Get()));
    Cannon* cannon = _parent.Get();
    if (!cannon)
        co_return;
    TitanLink::InduceStressToCamera(_maximumAngularShake);
    HapticController::Play(engine::HapticStyle::MediumImpact);
    TimedEffect::Show(cannon->GrenadeExplosion());
    const engine::SceneObject* muzzle = cannon->CannonballSpawnTransform();
    // Without a muzzle the ball and the sound start at the cannon's own position.
    const engine::Vec3 at = muzzle ? muzzle->Position() : cannon->Object()->Position();
    engine::Audio::PlayAt("cannon_shot", at);
    engine::SceneObject* made =
        engine::Instantiate(cannon->CannonBallTemplate(), at, engine::math::Identity());
    CannonBall* ball = made ? made->GetComponent<CannonBall>() : nullptr;
    if (!ball)
        co_return;
    // Set before the ball is launched; otherwise its first touch of the cannon would count as an
    // impact.
    ball->SetFiredBy(cannon);
    engine::Handle<CannonBall> handle(ball);
    _lastBall = handle;
    co_await engine::NextFrame();
    if (CannonBall* launched = handle.Get())
        launched->Shoot(direction);
}

}  // namespace game
