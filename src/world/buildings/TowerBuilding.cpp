/*
 * Lets archers take places on the tower by one shared ladder, and throws them off when it falls.
 * TryAddHuman settles on a free place and starts LadderRoutine, which records the archer in
 * _towerHumen before the climb and puts it on its place afterwards. A place counts as held while a
 * record points to it, and _ladderRoutine keeps climbs from overlapping. An archer can be removed
 * in the middle of a climb, so the routine looks for its record again before placing it.
 */
#include "world/buildings/TowerBuilding.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "vocabulary/BuildingSeams.h"

namespace game {

engine::StaticEvent<> TowerBuilding::OnTowerDestroyed;

void TowerBuilding::Fields(engine::FieldVisitor& f) {
    BaseBuilding::Fields(f);
    f.Field("_ladderAnimator", _ladderAnimator);
    f.Field("_humanAttackTransformList", _humanAttackTransformList);
}

void TowerBuilding::StartUp() {
    BaseBuilding::StartUp();
    _towerHumen.clear();
}

bool TowerBuilding::PlaceHeld(const engine::SceneObject* place) const {
    return std::any_of(_towerHumen.begin(), _towerHumen.end(),
                       [&](const TowerHumanInfo& t) { return t.AttackTransform.Peek() == place; });
}

engine::SceneObject* TowerBuilding::GetEmptyTransform() const {
    // As many records as places means the tower is full, so the scan is skipped; with 3 places, 3
    // records give null at once.
    if (_humanAttackTransformList.empty() || _towerHumen.size() >= _humanAttackTransformList.size())
        return nullptr;
    for (const auto& place : _humanAttackTransformList) {
        if (!PlaceHeld(place.Peek()))
            return place.Get();
    }
    return nullptr;
}

bool TowerBuilding::TryAddHuman(TowerHumanInfo thi) {
    // A second archer is refused, not queued, while the ladder is in use; the caller has to try
    // again later.
    if (_ladderRoutine.IsRunning())
        return false;
    // A wanted place that is missing or already held is swapped for the first free one, so the
    // archer may end up elsewhere than asked.
    if (PlaceHeld(thi.AttackTransform.Peek()) || !thi.AttackTransform) {
        engine::SceneObject* empty = GetEmptyTransform();
        if (!empty)
            return false;
        thi.AttackTransform.Reset(empty);
    }
    if (!IsActiveAndEnabled())
        return false;
    _ladderRoutine = StartRoutine(LadderRoutine(std::move(thi)));
    return true;
}

// Erasing the record is what frees the place. It works during a climb too.
bool TowerBuilding::TryRemoveHuman(const InteractableObjectDamageble* human) {
    auto it = std::find_if(_towerHumen.begin(), _towerHumen.end(),
                           [&](const TowerHumanInfo& t) { return t.Human.Peek() == human; });
    if (it == _towerHumen.end())
        return false;
    _towerHumen.erase(it);
    return true;
}

engine::Routine TowerBuilding::LadderRoutine(TowerHumanInfo thi) {
    // Recorded before the first wait, so that the place counts as held for the whole climb.
    _towerHumen.push_back(thi);
    if (engine::anim::Animator* ladder = _ladderAnimator.Get()) {
        ladder->SetTrigger("Climb");
        ladder->SetBool("Jump", false);
    }
    co_await engine::WaitForSeconds(LADDER_CLIMB_TIME);
    // The first place (index 0) is reached after one climb of 2.67 seconds, any later one after a
    // second climb with "Jump" set, 5.34 seconds in all. A place that is not in a non-empty list
    // gives the list's size and so also takes two.
    const auto index =
        std::find(_humanAttackTransformList.begin(), _humanAttackTransformList.end(), thi.AttackTransform) -
        _humanAttackTransformList.begin();
    if (index > 0) {
        if (engine::anim::Animator* ladder = _ladderAnimator.Get())
            ladder->SetBool("Jump", true);
        co_await engine::WaitForSeconds(LADDER_CLIMB_TIME);
    }
    // The climber may have been knocked off (and its record removed) while it climbed.
    if (InteractableObjectDamageble* human = thi.Human.Get()) {
        const bool stillOnTower =
            std::any_of(_towerHumen.begin(), _towerHumen.end(),
                        [&](const TowerHumanInfo& t) { return t.Human.Peek() == human; });
        if (auto* archer = dynamic_cast<ITowerArcher*>(human); archer && stillOnTower)
            archer->PlaceOnTower(thi.AttackTransform.Get());
    }
}

void TowerBuilding::ApplyFatalDamage() {
    SetIsActionAvailable(true);
    OnTowerDestroyed.Raise();
    LeaveBuildingList();
    // A knocked-off archer must not be put back on the fallen tower by a climb still under way.
    _ladderRoutine.Stop();
    // The delay keeps the object alive for the loop below, which may still read its position.
    engine::Destroy(Object(), 1.5);
    // A copy, so that a TryRemoveHuman call made during the loop can erase from _towerHumen
    // without breaking the iteration.
    const std::vector<TowerHumanInfo> humen = _towerHumen;
    for (const TowerHumanInfo& record : humen) {
        InteractableObjectDamageble* human = record.Human.Get();
        if (!human || !human->Object())
            continue;
        CollisionInfo info;
        // The hit carries no damage of its own, only an upward push.
        info.Damage = 0;
        info.Direction = engine::math::kUp;
        info.Force = 10000;
        info.Radius = 1;
        info.ForceCoeff = 1;
        info.ContactPoint = HitTransform() ? HitTransform()->Position() : Object()->Position();
        if (!human->Object()->ActiveSelf())
            human->Object()->SetActive(true);
        // Old routines are stopped before the hit, so that they do not go on driving the archer
        // and any routine the hit itself starts is left running.
        human->StopAllRoutines();
        human->ApplyCollision(info);
    }
}

}  // namespace game
