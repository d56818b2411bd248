#pragma once
// The player character: turns each tap into at most one action (take, act with the held object, strike
// with the hand), owns the Titan's health and its damage roll, the busy flag that lets one action run at
// a time, the cooldowns after actions, the take with its camera move and the animation table.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/PointerEvents.h"
#include "titan/AnimationActionInfo.h"
#include "titan/TitanHands.h"
#include "vocabulary/GameInterfaces.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class InteractableObject;
class HealthUpgradeController;
class DamageUpgradeController;
class CritHitUpgradeController;

class TitanController : public SerializedSceneSingleton<TitanController> {
    TITAN_CLASS(TitanController)
public:
    static constexpr double BUSY_WATCHDOG_SECONDS = 5;
    static constexpr float DEFAULT_COOLDOWN = 1;

    static engine::StaticEvent<> OnHealthIncreased;
    static engine::StaticEvent<> OnDamageApplied;
    // The level flow's death event under the Titan's own name.
    static engine::StaticEvent<>& OnDeath;

    void Fields(engine::FieldVisitor& f) override;

    float Health() const { return _health; }
    float CurrentHealth() const { return _currentHealth; }
    float HandDamage() const { return _handDamage; }
    float SplashHandRadius() const { return _splashHandRadius; }
    const engine::Vec3& MaximumAngularShake() const { return _maximumAngularShake; }
    TitanHands* GetTitanHands() const { return _titanHands.Get(); }
    engine::SceneObject* HeadTransform() const { return _headTransform.Get(); }
    engine::SceneObject* BodyTransform() const { return _bodyTransform.Get(); }
    engine::anim::Animator* GetAnimator() const { return _animator.Get(); }
    const engine::Curve& GetObjectCurve() const { return _getObjectCurve; }

    bool IsBusy() const { return _isBusy; }
    void SetIsBusy(bool busy);

    // The held object (null once it is destroyed).
    InteractableObject* TakenObject() const;
    void SetTakenObject(InteractableObject* object);

    DamageInfo GetTitanActionDamage(float baseDamage);
    void ApplyDamage(float damage);
    void IncreaseTitanHealth();
    void InitUpgradeControllers();
    void InitTitanHealth();

    void DoAction(TitanActionType type, IInteractable* interactable, engine::Vec3 worldPosition,
                  IDestroyable* destroyable);
    engine::Routine SetActionCooldown(TitanState state);
    // Starts the take: hands to the object and back with it, the camera move beside it.
    void TakeObject(InteractableObject* obj, std::function<void()> onTaken);

    void StartAnimation(TriggerAction ta, InteractableObject* io);
    const AnimationActionInfo* GetAnimationActionInfo(TriggerAction ta, InteractableObject* io) const;
    // The seconds a held object of that class stays in the hand after the trigger (0.5 without a row).
    float DelayTimeFor(TriggerAction ta, InteractableObject* io) const;

    // A tap on the game screen, in screen pixels.
    void GameScreen_OnGameScreenPointerDown(const engine::ui::PointerEventData& data);
    void HandleTap(const engine::Vec2& screenPosition);

    // For tests and tools.
    std::vector<AnimationActionInfo>& AnimationActionInfos() { return _animationActionInfos; }
    engine::OrderedMap<TitanState, float>& ActionCooldowns() { return _actionCooldowns; }
    void SetHealthValues(float health, float current) {
        _health = health;
        _currentHealth = current;
    }
    void SetIncreaseHealthStepCoeff(float coeff) { _increaseHealthStepCoeff = coeff; }
    float CritDamageCoeff() const { return _critDamageCoeff; }
    // The upgrade controllers found by the last InitUpgradeControllers, fetched from the registry at each
    // use (the registry owns them and may rebuild its list), or null.
    HealthUpgradeController* HealthUpgrade() const;
    DamageUpgradeController* DamageUpgrade() const;
    CritHitUpgradeController* CritHitUpgrade() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BusyWatchdog();
    engine::Routine TakeRoutine(engine::Handle<InteractableObject> obj, std::function<void()> onTaken);
    engine::Routine HandsMove(engine::Handle<InteractableObject> obj);
    engine::Routine CameraMoveOfTake(engine::Handle<InteractableObject> obj);

    engine::Handle<TitanHands> _titanHands;
    engine::Handle<engine::anim::Animator> _animator;
    engine::Handle<engine::SceneObject> _bodyTransform;
    engine::Handle<engine::SceneObject> _headTransform;
    engine::Curve _getObjectCurve;
    float _increaseHealthStepCoeff = 0.1f;
    float _handDamage = 15;
    float _critDamageCoeff = 2;
    float _splashHandRadius = 1;
    engine::Vec3 _maximumAngularShake{1, 1, 1};
    engine::Vec3 _getDamageAngularShake{0.5f, 0.5f, 0.5f};
    std::vector<AnimationActionInfo> _animationActionInfos;
    engine::OrderedMap<TitanState, float> _actionCooldowns;

    // Whether each upgrade controller was found when the Titan was enabled.
    bool _healthUpgradeController = false;
    bool _damageUpgradeController = false;
    bool _critHitUpgradeController = false;
    engine::RoutineHandle _handsMoveRoutine;
    float _health = 100;
    float _currentHealth = 0;
    engine::Handle<InteractableObject> _takenObject;
    bool _isBusy = false;
    engine::RoutineHandle _watchdogRoutine;
    engine::ScopedConnection _pointerDown;
};

}  // namespace game
