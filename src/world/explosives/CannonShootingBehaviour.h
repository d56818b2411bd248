#pragma once
// The shot of a held cannon: each tap fires one ball toward the tapped point after the Titan's shot
// delay, with a camera shake, a haptic impact and the muzzle flash. The tap that fires the last ball
// switches the cannon to throwing.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "vocabulary/GameInterfaces.h"

namespace game {

class Cannon;
class CannonBall;

class CannonShootingBehaviour : public engine::Behaviour, public TitanActionFlags, public IShootable {
    TITAN_CLASS(CannonShootingBehaviour)
public:
    CannonShootingBehaviour() { _isActionAvailable = false; }
    void Fields(engine::FieldVisitor& f) override;

    TitanActionType GetAction() const override { return TitanActionType::CannonShoot; }
    void Shoot(const engine::Vec3& directionVector) override;
    int CannonballsLeft() const { return _cannonballCount; }
    // Left for the object's data to bind (an animation event).
    void ReduceCannonballCount() { --_cannonballCount; }
    // The ball the last shot made, while it exists.
    CannonBall* LastBall() const { return _lastBall.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine ShotRoutine(engine::Vec3 direction);

    engine::Vec3 _maximumAngularShake{0.5f, 0.5f, 0.5f};
    int _cannonballCount = 3;
    engine::Handle<Cannon> _parent;
    engine::Handle<CannonBall> _lastBall;
};

}  // namespace game
