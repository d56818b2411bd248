#pragma once
// A tower: archers climb its ladder one at a time to its places and shoot from there; when it falls they
// are knocked off.

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "world/buildings/BaseBuilding.h"

namespace engine::anim {
class Animator;
}

namespace game {

// One archer on a tower and the place it holds.
struct TowerHumanInfo {
    engine::Handle<InteractableObjectDamageble> Human;
    engine::Handle<engine::SceneObject> AttackTransform;
};

class TowerBuilding : public BaseBuilding {
    TITAN_CLASS(TowerBuilding)
public:
    static engine::StaticEvent<> OnTowerDestroyed;
    // Seconds of each climb of the ladder animation.
    static constexpr double LADDER_CLIMB_TIME = 2.67;

    void Fields(engine::FieldVisitor& f) override;
    TitanActionType GetAction() const override { return TitanActionType::HitTowerBuilding; }

    // The first place no archer holds, or null.
    engine::SceneObject* GetEmptyTransform() const;
    bool TryAddHuman(TowerHumanInfo thi);
    bool TryRemoveHuman(const InteractableObjectDamageble* human);
    engine::anim::Animator* LadderAnimator() const { return _ladderAnimator.Get(); }
    const std::vector<TowerHumanInfo>& TowerHumen() const { return _towerHumen; }
    bool IsLadderBusy() const { return _ladderRoutine.IsRunning(); }
    const std::vector<engine::Handle<engine::SceneObject>>& HumanAttackTransforms() const {
        return _humanAttackTransformList;
    }

protected:
    void StartUp() override;
    void ApplyFatalDamage() override;

private:
    engine::Routine LadderRoutine(TowerHumanInfo thi);
    bool PlaceHeld(const engine::SceneObject* place) const;

    engine::Handle<engine::anim::Animator> _ladderAnimator;
    std::vector<engine::Handle<engine::SceneObject>> _humanAttackTransformList;
    engine::RoutineHandle _ladderRoutine;
    std::vector<TowerHumanInfo> _towerHumen;
};

}  // namespace game
