#pragma once
// The armed kinds. Spear throwers and shield bearers walk to the attack line, throw one spear and go to
// fetch another; archers climb a free tower place (or stand in the open) and shoot until stopped.

#include "engine/core/Event.h"
#include "humans/Human.h"
#include "vocabulary/GameInterfaces.h"

namespace game {

class EnemyShootController;
class TowerBuilding;

class HumanAttacking : public Human, public IAttacking {
    TITAN_CLASS(HumanAttacking)
public:
    void Fields(engine::FieldVisitor& f) override;

    engine::SceneObject* Weapon() const { return _weapon.Get(); }
    bool CanAttack() const { return _canAttack; }
    void SetCanAttack(bool value) { _canAttack = value; }
    bool IsAttacking() const { return _isAttacking; }
    void SetIsAttacking(bool value) { _isAttacking = value; }

    // The population's order.
    void Attack();
    virtual void StopHumanAttack();
    virtual void CheckWeapon();
    bool TryAttack() override { return false; }
    void MoveToSpearReload();
    void RotateToTitan();
    void OnAttackFinished() { MoveToSpearReload(); }

    void StopHumanAction() override;
    void OnTakenHandler() override;
    void ApplyCollision(const CollisionInfo& info) override;

protected:
    void StartUp() override;
    void AfterStandUp() override { CheckWeapon(); }
    void OnDestroy() override;
    EnemyShootController* ShootController() const;

    engine::Handle<engine::SceneObject> _weapon;
    bool _canAttack = false;
    bool _isAttacking = false;
};

// Spear throwers and shield bearers share the attack: walk to the line, turn, throw once, go reload.
class HumanThrower : public HumanAttacking {
public:
    bool TryAttack() override;
    void StopHumanAttack() override;
    void CheckWeapon() override;
    void Fields(engine::FieldVisitor& f) override;
    void ForgetShooter() { _enemyShootController = nullptr; }

protected:
    engine::Handle<EnemyShootController> _enemyShootController;
};

class HumanSpear : public HumanThrower {
    TITAN_CLASS(HumanSpear)
};

class HumanShield : public HumanThrower {
    TITAN_CLASS(HumanShield)
public:
    bool TryGet() override { return false; }
};

class HumanBow : public HumanAttacking, public ITowerArcher {
    TITAN_CLASS(HumanBow)
public:
    void Fields(engine::FieldVisitor& f) override;

    bool TryAttack() override;
    void StopHumanAttack() override;
    void CheckWeapon() override;
    void PlaceOnTower(engine::SceneObject* attackTransform) override;
    bool CheckTowers() const;
    float ArrowShootAttack() const { return _arrowShootAttack; }
    bool IsShooting() const { return _shootRoutine.IsRunning(); }
    void ForgetShooter() { _enemyShootController = nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartShooting();
    engine::Routine Shooting();
    void OnTowerDestroyed();

    float _arrowShootAttack = 8;
    engine::Handle<EnemyShootController> _enemyShootController;
    engine::RoutineHandle _shootRoutine;
    engine::ScopedConnection _towerDestroyed;
};

}  // namespace game
