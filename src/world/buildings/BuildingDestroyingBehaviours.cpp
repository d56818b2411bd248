/*
 * Turns the hit points a building has left after a hit into animator triggers, and removes the
 * building's object when none are left. Each behaviour finds its building and animator in
 * OnEnable, subscribes its OnDestroyApplied to the building's event there and drops the
 * subscription in OnDisable. The tower also keeps _destroyStep, the last stage change it played,
 * so that a change of stage gets its own hit once and later hits in that stage fall back to an
 * idle pose.
 */
#include "world/buildings/BuildingDestroyingBehaviours.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "world/buildings/TowerBuilding.h"

namespace game {

float BuildingDamagePercent(const BaseBuilding& building, float remainHp) {
    // Both behaviours read 0 as destroyed, so a building without full hit points goes down on its
    // first hit. Otherwise 100 left of 400 gives 0.25.
    if (building.Health() <= 0)
        return 0;
    return remainHp / static_cast<float>(building.Health());
}

void TowerBuildingDestroyingBehaviour::Fields(engine::FieldVisitor& f) {
    f.Field("_parent", _parent);
    f.Field("_towerAnimator", _towerAnimator);
}

float TowerBuildingDestroyingBehaviour::GetDamagePercent(float remainHp) const {
    return _parent.Peek() ? BuildingDamagePercent(*_parent.Peek(), remainHp) : 0;
}

void TowerBuildingDestroyingBehaviour::OnEnable() {
    // A handle that is already set, for instance through Fields, is kept; the lookup on the own
    // object only fills an empty one.
    if (!_parent)
        _parent.Reset(GetComponent<TowerBuilding>());
    if (!_towerAnimator)
        _towerAnimator.Reset(GetComponent<engine::anim::Animator>());
    if (TowerBuilding* tower = _parent.Get())
        _applied = tower->OnDestroyApplied.Subscribe([this](float hp) { OnDestroyApplied(hp); });
}

void TowerBuildingDestroyingBehaviour::OnDestroy() {
    _parent.Reset();
    _towerAnimator.Reset();
}

void SimpleBuildingDestroyingBehaviour::OnDestroy() {
    _parent.Reset();
    _animator.Reset();
}

void TowerBuildingDestroyingBehaviour::OnDisable() {
    _applied = {};
}

void TowerBuildingDestroyingBehaviour::OnDestroyApplied(float hp) {
    engine::anim::Animator* animator = _towerAnimator.Get();
    if (!animator)
        return;
    const float p = GetDamagePercent(hp);
    animator->SetTrigger("Hit");
    // The last hit has its own HitType, and the delay leaves the object in place long enough to
    // play it.
    if (p <= 0) {
        animator->SetInteger("HitType", 3);
        engine::Destroy(Object(), 2.0);
        return;
    }
    // With 400 full hit points, 280 left (0.7) plays HitType 1, moves to step 1 and returns
    // without an idle. A next hit to 240 (0.6) plays HitType 0 and then IdleType 1, and 180 (0.45)
    // plays HitType 2 and moves to step 2. The comparisons are strict, so exactly 0.75 already
    // belongs to the middle stage and exactly 0.5 to the lowest.
    int idleType = 0;
    if (p > PERCENT_DAMAGE_STEP_1) {
        animator->SetInteger("HitType", _destroyStep);
        idleType = 0;
    } else if (p > PERCENT_DAMAGE_STEP_2) {
        if (_destroyStep == 0) {
            animator->SetInteger("HitType", 1);
            _destroyStep = 1;
            return;
        }
        animator->SetInteger("HitType", 0);
        idleType = 1;
    } else {
        if (_destroyStep == 1) {
            animator->SetInteger("HitType", 2);
            _destroyStep = 2;
            return;
        }
        animator->SetInteger("HitType", 0);
        idleType = 2;
    }
    animator->SetTrigger("Idle");
    animator->SetInteger("IdleType", idleType);
}

// Subclasses differ only in the name their animator is stored under, so they pass it in.
void SimpleBuildingDestroyingBehaviour::BindFields(engine::FieldVisitor& f, const char* animatorField) {
    f.Field("_parent", _parent);
    f.Field(animatorField, _animator);
}

float SimpleBuildingDestroyingBehaviour::GetDamagePercent(float remainHp) const {
    return _parent.Peek() ? BuildingDamagePercent(*_parent.Peek(), remainHp) : 0;
}

void SimpleBuildingDestroyingBehaviour::OnEnable() {
    if (!_parent)
        _parent.Reset(GetComponent<BaseBuilding>());
    if (!_animator)
        _animator.Reset(GetComponent<engine::anim::Animator>());
    if (BaseBuilding* building = _parent.Get())
        _applied = building->OnDestroyApplied.Subscribe([this](float hp) { OnDestroyApplied(hp); });
}

void SimpleBuildingDestroyingBehaviour::OnDisable() {
    _applied = {};
}

void SimpleBuildingDestroyingBehaviour::OnDestroyApplied(float hp) {
    const float p = GetDamagePercent(hp);
    engine::anim::Animator* animator = _animator.Get();
    if (p != 0) {
        if (animator)
            animator->SetTrigger("Hit");
        return;
    }
    if (animator)
        animator->SetTrigger("Destroy");
    // The removal does not depend on the animator: a building without one goes away after the same
    // delay.
    engine::Destroy(Object(), 1.0);
}

}  // namespace game
