#pragma once
// The damage animations of a building, played from the share of hit points left after each hit. They sit
// next to the building on its object and hear its OnDestroyApplied.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::anim {
class Animator;
}

namespace game {

class BaseBuilding;
class TowerBuilding;

// The share of `building`'s full hit points that `remainHp` is (0 for a building without any).
float BuildingDamagePercent(const BaseBuilding& building, float remainHp);

class TowerBuildingDestroyingBehaviour : public engine::Behaviour {
    TITAN_CLASS(TowerBuildingDestroyingBehaviour)
public:
    static constexpr float PERCENT_DAMAGE_STEP_1 = 0.75f;
    static constexpr float PERCENT_DAMAGE_STEP_2 = 0.5f;

    void Fields(engine::FieldVisitor& f) override;
    int DestroyStep() const { return _destroyStep; }
    float GetDamagePercent(float remainHp) const;
    void OnDestroyApplied(float hp);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Handle<TowerBuilding> _parent;
    engine::Handle<engine::anim::Animator> _towerAnimator;
    int _destroyStep = 0;
    engine::ScopedConnection _applied;
};

// Tents and armories share one rule: "Hit" while standing, "Destroy" at 0.
class SimpleBuildingDestroyingBehaviour : public engine::Behaviour {
public:
    float GetDamagePercent(float remainHp) const;
    void OnDestroyApplied(float hp);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void BindFields(engine::FieldVisitor& f, const char* animatorField);
    void OnDestroy() override;

    engine::Handle<BaseBuilding> _parent;
    engine::Handle<engine::anim::Animator> _animator;

private:
    engine::ScopedConnection _applied;
};

class TentBuildingDestroyingBehaviour : public SimpleBuildingDestroyingBehaviour {
    TITAN_CLASS(TentBuildingDestroyingBehaviour)
public:
    void Fields(engine::FieldVisitor& f) override { BindFields(f, "_tentAnimator"); }
};

class ArmoryBuildingDestroyingBehaviour : public SimpleBuildingDestroyingBehaviour {
    TITAN_CLASS(ArmoryBuildingDestroyingBehaviour)
public:
    void Fields(engine::FieldVisitor& f) override { BindFields(f, "_armoryAnimator"); }
};

}  // namespace game
