/*
 * Drives armed humans through an attack: walk as an errand, turn towards the camera's initial
 * position, then launch through the shoot controller. Attack halts wandering and hands over to the
 * subclass's TryAttack, whose callback does the rest on arrival. Throwers launch once and leave
 * for a reload, while archers either join a tower or shoot repeatedly in the open. Being taken, a
 * collision and StopHumanAction all end in StopHumanAttack, which clears both attack flags and the
 * errand.
 */
#include "humans/HumanAttacking.h"

#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "humans/EnemyShootController.h"
#include "humans/HumansController.h"
#include "titan/CameraController.h"
#include "world/buildings/BuildingsController.h"
#include "world/buildings/TowerBuilding.h"

namespace game {

void HumanAttacking::Fields(engine::FieldVisitor& f) {
    Human::Fields(f);
    f.Field("_weapon", _weapon);
}

void HumanAttacking::OnDestroy() {
    _weapon.Reset();
    // The shooter handle is declared separately in the two subclasses, so the base has to cast
    // down to clear it.
    if (auto* thrower = dynamic_cast<HumanThrower*>(this))
        thrower->ForgetShooter();
    if (auto* bow = dynamic_cast<HumanBow*>(this))
        bow->ForgetShooter();
    Human::OnDestroy();
}

void HumanAttacking::StartUp() {
    Human::StartUp();
    _canAttack = true;
}

EnemyShootController* HumanAttacking::ShootController() const {
    return Object()->GetComponentInChildren<EnemyShootController>(true);
}

void HumanAttacking::Attack() {
    StopHumanMoving();
    EnableHumanPhysics(false);
    TryAttack();
}

void HumanAttacking::StopHumanAttack() {
    _isAttacking = false;
    _canAttack = false;
    _moveAttackRoutine.Stop();
}

void HumanAttacking::CheckWeapon() {
    EnableAgent(true);
}

void HumanAttacking::MoveToSpearReload() {
    _isAttacking = false;
    _canAttack = false;
    const BuildingsController* buildings = BuildingsController::Instance();
    IBuilding* reload = buildings ? buildings->GetSpearReloadBuilding() : nullptr;
    // Without a reload building or an entry point the human wanders, with both attack flags still
    // false.
    if (!reload || !reload->EntryTransform()) {
        StartHumanMoving();
        return;
    }
    MoveHumanToSpearReload(reload->EntryTransform()->Position());
}

void HumanAttacking::RotateToTitan() {
    const CameraController* camera = CameraController::Instance();
    if (!camera)
        return;
    engine::Vec3 look = camera->InitialCameraPosition() - Object()->Position();
    // Dropping the height keeps the body upright: an offset of (3, 8, 4) becomes (3, 0, 4) and
    // normalizes to (0.6, 0, 0.8).
    look.y = 0;
    // Straight below the camera no horizontal direction is left, and normalizing a zero vector
    // would give an invalid rotation, so the old facing stays.
    if (glm::length(look) > 1e-4f)
        Object()->SetRotation(engine::math::LookRotation(glm::normalize(look)));
}

void HumanAttacking::StopHumanAction() {
    Human::StopHumanAction();
    StopHumanAttack();
}

void HumanAttacking::OnTakenHandler() {
    Human::OnTakenHandler();
    StopHumanAttack();
}

void HumanAttacking::ApplyCollision(const CollisionInfo& info) {
    // Stopping comes first because the archer's override calls StopAllRoutines, which would also
    // end any routine the base handler had just started.
    StopHumanAttack();
    Human::ApplyCollision(info);
}

// ---- spear throwers and shield bearers ----

void HumanThrower::Fields(engine::FieldVisitor& f) {
    HumanAttacking::Fields(f);
    f.Field("_enemyShootController", _enemyShootController);
}

bool HumanThrower::TryAttack() {
    _isAttacking = true;
    engine::Vec3 destination = Object()->Position();
    if (HumansController* population = HumansController::Instance())
        destination.z = population->GetAttackPoint(this).z;
    _moveAttackRoutine.Stop();
    MoveHumanToPoint(
        destination,
        [this] {
            RotateToTitan();
            EnemyShootController* shooter = _enemyShootController.Get();
            if (!shooter)
                shooter = ShootController();
            // With nothing to throw with, the human goes on to the reload as if it had thrown.
            if (!shooter) {
                MoveToSpearReload();
                return;
            }
            // The throw finishes later, so its callback holds a handle and does nothing if the
            // human is gone by then.
            engine::Handle<HumanAttacking> self(this);
            shooter->Throw([self] {
                if (HumanAttacking* h = self.Get())
                    h->MoveToSpearReload();
            });
        },
        true);
    return true;
}

void HumanThrower::StopHumanAttack() {
    HumanAttacking::StopHumanAttack();
    if (EnemyShootController* shooter =
            _enemyShootController ? _enemyShootController.Get() : ShootController())
        shooter->StopThrowRoutine();
}

void HumanThrower::CheckWeapon() {
    // The base enables the agent first, since both outcomes below make the human walk.
    HumanAttacking::CheckWeapon();
    if (!_weapon) {
        MoveToSpearReload();
        return;
    }
    _canAttack = true;
    StartHumanMoving();
}

// ---- archers ----

void HumanBow::Fields(engine::FieldVisitor& f) {
    HumanAttacking::Fields(f);
    f.Field("_arrowShootAttack", _arrowShootAttack);
    f.Field("_enemyShootController", _enemyShootController);
}

void HumanBow::OnEnable() {
    HumanAttacking::OnEnable();
    _towerDestroyed = TowerBuilding::OnTowerDestroyed.Subscribe([this] { OnTowerDestroyed(); });
}

void HumanBow::OnDisable() {
    _towerDestroyed = {};
    HumanAttacking::OnDisable();
}

bool HumanBow::CheckTowers() const {
    const BuildingsController* buildings = BuildingsController::Instance();
    return buildings && buildings->GetAvailableTower();
}

bool HumanBow::TryAttack() {
    const BuildingsController* buildings = BuildingsController::Instance();
    TowerBuilding* tower = buildings ? buildings->GetAvailableTower() : nullptr;
    // The place is picked before the walk, but TryAddHuman decides on arrival. A refused archer
    // goes back to wandering with _canAttack true.
    engine::Handle<engine::SceneObject> place(tower ? tower->GetEmptyTransform() : nullptr);
    _moveAttackRoutine.Stop();
    if (tower && CheckTowers() && tower->EntryTransform()) {
        engine::Handle<TowerBuilding> towerHandle(tower);
        MoveHumanToPoint(
            tower->EntryTransform()->Position(),
            [this, towerHandle, place] {
                TowerBuilding* t = towerHandle.Get();
                if (t && t->TryAddHuman(
                             TowerHumanInfo{engine::Handle<InteractableObjectDamageble>(this), place})) {
                    EnableAgent(false);
                    StopHumanMoving();
                    // _isAttacking stays true while the archer is inactive, and the shooting loop
                    // relies on that once PlaceOnTower wakes it.
                    Object()->SetActive(false);
                    return;
                }
                _isAttacking = false;
                _canAttack = true;
                StartHumanMoving();
            },
            true);
    } else {
        MoveHumanToPoint(
            GetRandomPointToMove(),
            [this] {
                EnableAgent(false);
                RotateToTitan();
                StartShooting();
            },
            true);
    }
    _isAttacking = true;
    return true;
}

void HumanBow::PlaceOnTower(engine::SceneObject* attackTransform) {
    // Activation must precede StartShooting, which starts nothing on an inactive object.
    Object()->SetActive(true);
    if (attackTransform)
        Object()->SetPosition(attackTransform->Position());
    EnableAgent(false);
    RotateToTitan();
    StartShooting();
}

void HumanBow::StartShooting() {
    // Ending the previous loop first keeps a repeated call from doubling the rate of fire.
    _shootRoutine.Stop();
    if (IsActiveAndEnabled())
        _shootRoutine = StartRoutine(Shooting());
}

engine::Routine HumanBow::Shooting() {
    // The first shot is immediate; with the default interval of 8 they follow at 0, 8 and 16
    // seconds. The flag is read only between waits, so clearing it alone takes effect at the next
    // wake-up.
    while (_isAttacking) {
        EnemyShootController* shooter =
            _enemyShootController ? _enemyShootController.Get() : ShootController();
        if (shooter)
            shooter->Throw(nullptr);
        co_await engine::WaitForSeconds(_arrowShootAttack);
    }
}

void HumanBow::StopHumanAttack() {
    HumanAttacking::StopHumanAttack();
    if (EnemyShootController* shooter =
            _enemyShootController ? _enemyShootController.Get() : ShootController())
        shooter->StopThrowRoutine();
    _shootRoutine.Stop();
    // This also ends routines unrelated to shooting, so a caller that wants the archer to walk
    // must start that afterwards.
    StopAllRoutines();
}

void HumanBow::CheckWeapon() {
    HumanAttacking::CheckWeapon();
    _canAttack = true;
    StartHumanMoving();
}

void HumanBow::OnTowerDestroyed() {
    // The event names no tower, so an archer on an errand drops it whichever tower fell, while one
    // without an errand carries on.
    if (!_moveAttackRoutine.IsRunning())
        return;
    _moveAttackRoutine.Stop();
    StartHumanMoving();
    _isAttacking = false;
    _canAttack = true;
}

}  // namespace game
