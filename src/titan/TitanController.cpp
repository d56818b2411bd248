/*
 * Turns each accepted tap into a take, a strike or an action with the held object, and keeps the
 * Titan's health. HandleTap casts the tap into the world, sets the busy flag and either starts
 * TakeObject or passes a type to DoAction, which hands over to a behaviour component on the Titan.
 * The flag links these routines: it is set before an action starts and cleared by the cooldown,
 * the end of the take, the hand strike itself or the watchdog. Upgrade controllers are looked up
 * at each use, but only after InitUpgradeControllers has found them.
 */
#include "titan/TitanController.h"

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "flow/FlowServices.h"
#include "flow/GameController.h"
#include "flow/HapticController.h"
#include "titan/CameraController.h"
#include "titan/TitanHitHandBehaviour.h"
#include "titan/TitanHitWithObjectBehaviour.h"
#include "titan/TitanShootBehaviour.h"
#include "titan/TitanThrowBehaviour.h"
#include "titan/upgrades/TitanUpgradesController.h"
#include "titan/upgrades/UpgradeControllers.h"
#include "vocabulary/FlowEvents.h"
#include "vocabulary/GameScreenEvents.h"
#include "world/InteractableObject.h"
#include "world/SceneObjectExtensions.h"

namespace game {

engine::StaticEvent<> TitanController::OnHealthIncreased;
engine::StaticEvent<> TitanController::OnDamageApplied;
// A reference, so listeners of either name share one event and ApplyDamage raises it for both.
engine::StaticEvent<>& TitanController::OnDeath = FlowEvents::OnTitanDeath;

namespace {

// Gives null when the flag is false, when the registry is absent or when the registered controller
// is not a T. Looking it up anew each time avoids keeping a pointer into a list that the registry
// may rebuild.
template <typename T>
T* UpgradeOf(bool found) {
    if (!found)
        return nullptr;
    TitanUpgradesController* registry = TitanUpgradesController::Instance();
    return registry ? dynamic_cast<T*>(registry->GetControllerByTypeName(T::kClassName)) : nullptr;
}

}  // namespace

// The rules require a maximum health above 0, while hand damage, the critical factor and the
// splash radius may be 0. _currentHealth is not visited because OnEnable derives it from _health.
void TitanController::Fields(engine::FieldVisitor& f) {
    f.Field("_titanHands", _titanHands);
    f.Field("_animator", _animator);
    f.Rule("_animator", engine::FieldRule::NotEmpty());
    f.Field("_bodyTransform", _bodyTransform);
    f.Field("_headTransform", _headTransform);
    f.Field("_getObjectCurve", _getObjectCurve);
    f.Field("_increaseHealthStepCoeff", _increaseHealthStepCoeff);
    f.Field("_handDamage", _handDamage);
    f.Rule("_handDamage", engine::FieldRule::AtLeast(0));
    f.Field("_critDamageCoeff", _critDamageCoeff);
    f.Rule("_critDamageCoeff", engine::FieldRule::AtLeast(0));
    f.Field("_splashHandRadius", _splashHandRadius);
    f.Rule("_splashHandRadius", engine::FieldRule::AtLeast(0));
    f.Field("_maximumAngularShake", _maximumAngularShake);
    f.Field("_getDamageAngularShake", _getDamageAngularShake);
    f.Field("_animationActionInfos", _animationActionInfos);
    f.Field("_actionCooldowns", _actionCooldowns);
    f.Field("_health", _health);
    f.Rule("_health", engine::FieldRule::Above(0));
}

HealthUpgradeController* TitanController::HealthUpgrade() const {
    return UpgradeOf<HealthUpgradeController>(_healthUpgradeController);
}
DamageUpgradeController* TitanController::DamageUpgrade() const {
    return UpgradeOf<DamageUpgradeController>(_damageUpgradeController);
}
CritHitUpgradeController* TitanController::CritHitUpgrade() const {
    return UpgradeOf<CritHitUpgradeController>(_critHitUpgradeController);
}

// ---- enable, health, upgrades ----

void TitanController::OnEnable() {
    _pointerDown = GameScreenEvents::OnGameScreenPointerDown.Subscribe(
        [this](const engine::ui::PointerEventData& data) { GameScreen_OnGameScreenPointerDown(data); });
    // Has to run before InitTitanHealth, which reaches the health upgrade through the flags set
    // here.
    InitUpgradeControllers();
    // Full health at every enable, with or without a health upgrade.
    _currentHealth = _health;
    InitTitanHealth();
}

// Drops the tap subscription, so a disabled Titan gets no taps until OnEnable subscribes again.
void TitanController::OnDisable() {
    _pointerDown.Disconnect();
}

void TitanController::InitUpgradeControllers() {
    // The getters return null while their flag is false, so each flag is raised first to let the
    // lookup through and then replaced by its result. Without this a second call could never find
    // a controller that the first one missed.
    _healthUpgradeController = true;
    _damageUpgradeController = true;
    _critHitUpgradeController = true;
    _healthUpgradeController = HealthUpgrade() != nullptr;
    _damageUpgradeController = DamageUpgrade() != nullptr;
    _critHitUpgradeController = CritHitUpgrade() != nullptr;
}

// A health upgrade replaces the maximum and refills the current health to it; without one both
// values stay as they are.
void TitanController::InitTitanHealth() {
    if (HealthUpgradeController* health = HealthUpgrade()) {
        _health = health->GetHealth();
        _currentHealth = _health;
    }
}

// Without a damage upgrade the result is a default DamageInfo, and baseDamage is not copied into
// it. Otherwise the upgrade's value multiplies the base: with base 15, multiplier 2 and a critical
// factor of 2, a normal hit does 30 and a critical one 60. Without a crit upgrade no chance is
// rolled.
DamageInfo TitanController::GetTitanActionDamage(float baseDamage) {
    DamageInfo info;
    DamageUpgradeController* damage = DamageUpgrade();
    if (!damage)
        return info;
    const float multiplier = damage->GetDamage();
    info.BaseDamage = baseDamage;
    info.Damage = multiplier * baseDamage;
    CritHitUpgradeController* crit = CritHitUpgrade();
    if (!crit)
        return info;
    info.IsCritHit = crit->CheckCritChance();
    if (info.IsCritHit)
        info.Damage = multiplier * baseDamage * _critDamageCoeff;
    return info;
}

void TitanController::ApplyDamage(float damage) {
    GameController* level = GameController::Instance();
    if (level && level->LevelEnded())
        return;
    const float left = _currentHealth - damage;
    // Clamped to exactly 0, which the equality test for death below relies on: 10 health minus 15
    // damage gives 0, not -5.
    _currentHealth = left <= 0 ? 0 : left;
    if (CameraController* camera = CameraController::Instance())
        camera->InduceStressToCamera(_getDamageAngularShake, 1);
    HapticController::Play(engine::HapticStyle::HeavyImpact);
    engine::Audio::Play("titan_hurt");
    OnDamageApplied.Raise();
    if (_currentHealth == 0) {
        // Set before OnDeath is raised, so that further damage, even from a listener of that
        // event, returns at the top and the defeat steps do not run twice.
        if (level)
            level->SetLevelEnded(true);
        OnDeath.Raise();
        FlowServices::Ads().ShowInterstitial("fail_level");
        FlowServices::Screens().GoToScreen(ScreenType::LevelDefeatScreen);
    }
}

// Heals by a share of the maximum, not of what is left: with a maximum of 100 and a step of 0.1,
// 40 becomes 50 and 95 stops at 100. The event is raised even when health was already full.
void TitanController::IncreaseTitanHealth() {
    _currentHealth = std::min(_health, _currentHealth + _increaseHealthStepCoeff * _health);
    OnHealthIncreased.Raise();
}

// ---- busy flag ----

void TitanController::SetIsBusy(bool busy) {
    _isBusy = busy;
    if (busy) {
        if (IsActiveAndEnabled())
            _watchdogRoutine = StartRoutine(BusyWatchdog());
    } else {
        _watchdogRoutine.Stop();
        _watchdogRoutine = {};
    }
}

// Releases a Titan whose action never reported its end, five seconds after the flag was set. While
// an object is held it leaves the flag alone, so in that case the action itself has to clear it.
engine::Routine TitanController::BusyWatchdog() {
    co_await engine::WaitForSeconds(BUSY_WATCHDOG_SECONDS);
    if (_isBusy && !TakenObject())
        SetIsBusy(false);
}

InteractableObject* TitanController::TakenObject() const {
    return _takenObject.Get();
}

void TitanController::SetTakenObject(InteractableObject* object) {
    _takenObject.Reset(object);
}

// ---- taps ----

void TitanController::GameScreen_OnGameScreenPointerDown(const engine::ui::PointerEventData& data) {
    HandleTap(data.position);
}

void TitanController::HandleTap(const engine::Vec2& screenPosition) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    const engine::math::Ray ray = camera->ScreenPointToRay(screenPosition);
    // The action point lies on the plane y = 0, not on the collider that was hit. A tap whose ray
    // misses that plane, such as one at the sky, does nothing even if an object is under it.
    const auto ground = engine::math::Raycast(engine::math::Plane{{0, 1, 0}, 0}, ray);
    if (!ground)
        return;
    const engine::Vec3 actionPoint = ray.GetPoint(*ground);
    if (_isBusy)
        return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit) || !hit.collider || !hit.collider->Object())
        return;
    engine::SceneObject* hitObject = hit.collider->Object();

    if (!TakenObject()) {
        // Nothing live is held here, but the handle may still refer to a destroyed object, so it
        // is emptied before a new take.
        _takenObject.Reset();
        IInteractable* interactable = hitObject->GetComponentInParent<IInteractable>();
        if (!interactable)
            return;
        // Set before TryGet, so from here on every path must clear the flag or leave it to the
        // watchdog.
        SetIsBusy(true);
        // True means the object can be picked up; false sends the tap on to the strike below.
        if (interactable->TryGet()) {
            auto* object = dynamic_cast<InteractableObject*>(interactable);
            if (!object) {
                SetIsBusy(false);
                return;
            }
            if (CameraController* cameraController = CameraController::Instance())
                cameraController->StartIdleShake();
            _takenObject.Reset(object);
            engine::log::Info("Titan: takes " + object->Object()->Name());
            TakeObject(object, [this] {
                SetIsBusy(false);
                // The object may have been destroyed during the take: then nothing is held.
                if (InteractableObject* taken = TakenObject())
                    taken->OnTakenHandler();
                else
                    _takenObject.Reset();
            });
            return;
        }
        // An interactable that cannot be taken is struck instead. Its own parents are searched
        // first, then those of each collider along the ray, and the first destroyable in the order
        // RaycastAll returns them wins.
        IDestroyable* destroyable = hitObject->GetComponentInParent<IDestroyable>();
        IInteractable* target = interactable;
        if (!destroyable) {
            for (const engine::RaycastHit& h : engine::Physics::RaycastAll(ray)) {
                if (h.collider && h.collider->Object())
                    destroyable = h.collider->Object()->GetComponentInParent<IDestroyable>();
                if (destroyable)
                    break;
            }
            // Nothing to strike: the watchdog releases the Titan.
            if (!destroyable)
                return;
            // Null when the destroyable is not an InteractableObject; DoAction accepts that, and a
            // hand hit then strikes the action point without a target.
            target = dynamic_cast<InteractableObject*>(destroyable);
        }
        // The destroyable is left null because the hand hits look it up from the target; among the
        // cases of DoAction only TreeHit reads this argument.
        DoAction(destroyable->GetAction(), target, actionPoint, nullptr);
        return;
    }

    InteractableObject* held = TakenObject();
    ITitanAction* action = nullptr;
    // The first action that is available and not low priority wins, in the order in which the
    // components are returned.
    for (ITitanAction* candidate : held->Object()->GetComponentsInParent<ITitanAction>()) {
        if (candidate->IsActionAvailable() && !candidate->IsLowPriority()) {
            action = candidate;
            break;
        }
    }
    // Leaves before the busy flag is set, so the Titan keeps the object and can take the next tap
    // at once.
    if (!action)
        return;
    SetIsBusy(true);
    DoAction(action->GetAction(), held, actionPoint, hitObject->GetComponentInParent<IDestroyable>());
}

// ---- actions ----

void TitanController::DoAction(TitanActionType type, IInteractable* interactable, engine::Vec3 worldPosition,
                               IDestroyable* destroyable) {
    auto* object = dynamic_cast<InteractableObject*>(interactable);
    engine::log::Info("Titan: " + std::string(engine::EnumName(type)) +
                      (object && object->Object() ? " with " + object->Object()->Name() : std::string()));
    // Without the behaviour no routine would ever report back, so the flag is cleared here.
    auto missing = [this](const char* behaviour) {
        engine::log::Warning(std::string("TitanController: no ") + behaviour + " on the Titan");
        SetIsBusy(false);
    };
    switch (type) {
        case TitanActionType::TreeHit: {
            auto* behaviour = GetComponent<TitanHitWithObjectBehaviour>();
            if (!behaviour)
                return missing("TitanHitWithObjectBehaviour");
            // The callback starts the cooldown, and only the end of the cooldown clears the busy
            // flag. Shoot and Throw below follow the same pattern.
            StartRoutine(behaviour->HitWithObject(object, destroyable, worldPosition, [this] {
                StartRoutine(SetActionCooldown(TitanState::Hit));
            }));
            return;
        }
        case TitanActionType::HandHit:
        case TitanActionType::HitTowerBuilding:
        case TitanActionType::HitTentBuilding:
        case TitanActionType::HitArmoryBuilding: {
            auto* behaviour = GetComponent<TitanHitHandBehaviour>();
            if (!behaviour)
                return missing("TitanHitHandBehaviour");
            // Takes no callback: the strike clears the busy flag itself when the hands are back,
            // with no cooldown from the table.
            behaviour->HitWithHand(interactable ? interactable->GetComponent<IDestroyable>() : nullptr,
                                   worldPosition);
            return;
        }
        case TitanActionType::CannonShoot: {
            auto* behaviour = GetComponent<TitanShootBehaviour>();
            if (!behaviour)
                return missing("TitanShootBehaviour");
            StartRoutine(behaviour->Shoot(object, worldPosition,
                                          [this] { StartRoutine(SetActionCooldown(TitanState::Shoot)); }));
            return;
        }
        case TitanActionType::TreeThrow:
        case TitanActionType::StoneThrow:
        case TitanActionType::HumanThrow:
        case TitanActionType::TNTThrow:
        case TitanActionType::CannonThrow:
        case TitanActionType::SharkThrow: {
            auto* behaviour = GetComponent<TitanThrowBehaviour>();
            if (!behaviour)
                return missing("TitanThrowBehaviour");
            StartRoutine(behaviour->Throw(object, worldPosition, [this] {
                StartRoutine(SetActionCooldown(TitanState::Throw));
                if (CameraController* camera = CameraController::Instance())
                    camera->StartIdleShake();
            }));
            return;
        }
        default:
            SetIsBusy(false);
            return;
    }
}

// A missing row and a row of 0 both give the default of one second, so a cooldown cannot be
// switched off by entering 0.
engine::Routine TitanController::SetActionCooldown(TitanState state) {
    const float* configured = _actionCooldowns.Find(state);
    const float seconds = configured && *configured != 0 ? *configured : DEFAULT_COOLDOWN;
    co_await engine::WaitForSeconds(seconds);
    SetIsBusy(false);
}

// ---- the take ----

void TitanController::TakeObject(InteractableObject* obj, std::function<void()> onTaken) {
    StartRoutine(TakeRoutine(engine::Handle<InteractableObject>(obj), std::move(onTaken)));
}

engine::Routine TitanController::TakeRoutine(engine::Handle<InteractableObject> obj,
                                             std::function<void()> onTaken) {
    // Runs beside the hands and is not awaited. The hands need about 0.9 seconds and the camera
    // about 1.1, so onTaken comes before the body is back in place.
    StartRoutine(CameraMoveOfTake(obj));
    co_await HandsMove(obj);
    if (onTaken)
        onTaken();
}

engine::Routine TitanController::HandsMove(engine::Handle<InteractableObject> obj) {
    TitanHands* hands = _titanHands.Get();
    if (!hands) {
        engine::log::Warning("TitanController: no hands rig");
        SetIsBusy(false);
        co_return;
    }
    engine::Handle<engine::SceneObject> rig(hands->Object());
    // Read once at the start, so the hands do not follow an object that moves later. If the object
    // is already gone, the hands stay where they are.
    const engine::Vec3 target = obj ? obj->Object()->Position() : rig->Position();
    _handsMoveRoutine = StartRoutine(SceneObjectExtensions::MoveToPoint(rig, target, 0.5f, _getObjectCurve,
                                                                        nullptr, TransformSpace::World));
    // The Get animation starts 0.4 seconds into the half-second reach, and the object is attached
    // 0.1 seconds later, as the hands arrive.
    co_await engine::WaitForSeconds(0.4);
    StartAnimation(TriggerAction::Get, obj.Get());
    co_await engine::WaitForSeconds(0.1);
    // The object or the rig may have been destroyed during the waits; the hands then return empty.
    if (InteractableObject* o = obj.Get(); o && rig) {
        o->OnStartTakeHandler();
        engine::SceneObject* attach =
            _titanHands ? _titanHands->GetTakeObjectTransformByType(o->ClassName()) : nullptr;
        if (!attach) {
            engine::log::Warning("TitanController: no attachment point for " + std::string(o->ClassName()));
            // A class without a row in the hands table is attached to the rig itself, so the take
            // still completes.
            attach = rig.Get();
        }
        if (o->Object()) {
            o->Object()->SetParent(attach, false);
            // Zero offset and no rotation relative to the new parent put the object exactly on the
            // attachment point.
            o->Object()->SetLocalPosition(engine::Vec3(0));
            o->Object()->SetLocalRotation(engine::math::Identity());
        }
    }
    // Both moves drive the same rig, so the reach is stopped before the return begins. The return
    // goes to the local origin and therefore follows the Titan if it moves.
    _handsMoveRoutine.Stop();
    _handsMoveRoutine = StartRoutine(SceneObjectExtensions::MoveToPoint(
        rig, engine::Vec3(0), 0.5f, _getObjectCurve, nullptr, TransformSpace::Local));
    co_await engine::WaitForSeconds(0.4);
    SetIsBusy(false);
}

engine::Routine TitanController::CameraMoveOfTake(engine::Handle<InteractableObject> obj) {
    CameraController* camera = CameraController::Instance();
    TitanHands* hands = _titanHands.Get();
    // A missing part only cancels the camera move; the hands run in their own routine and finish
    // the take.
    if (!camera || !hands || !obj || !_headTransform || !_bodyTransform)
        co_return;
    const engine::Vec3 handsPosition = hands->Object()->Position();
    // Measured from the camera's initial position, not its current one, so sway or a move still
    // under way does not change the direction.
    const engine::Vec3 look = obj->Object()->Position() - camera->InitialCameraPosition();
    co_await engine::WaitForSeconds(0.1);
    StartRoutine(SceneObjectExtensions::RotateToAngle(_headTransform, engine::math::LookRotation(look), 0.25f,
                                                      _getObjectCurve, nullptr, TransformSpace::World));
    const engine::SceneObject* cameraObject = camera->GetCameraTransform();
    const engine::Vec3 forward = cameraObject ? cameraObject->Forward() : engine::math::kForward;
    // Five units along the camera's view, then 10 up and 10 back along the world's z axis. With
    // the hands at (0, 2, 6) and a view along (0, 0, 1) this gives (0, 12, 1).
    const engine::Vec3 above = handsPosition + 5.0f * forward + engine::Vec3(0, 10, -10);
    StartRoutine(SceneObjectExtensions::MoveToPoint(
        _bodyTransform, above, 0.5f, _getObjectCurve,
        [this] {
            // Runs once the body has risen. The controller is fetched again because it may have
            // gone since the move began. Head and body then return together, and the reset waits
            // for the body to arrive.
            CameraController* back = CameraController::Instance();
            if (!back)
                return;
            StartRoutine(
                SceneObjectExtensions::RotateToAngle(_headTransform, back->InitialCameraRootRotation(), 0.5f,
                                                     _getObjectCurve, nullptr, TransformSpace::World));
            StartRoutine(SceneObjectExtensions::MoveToPoint(
                _bodyTransform, back->InitialCameraPosition(), 0.5f, _getObjectCurve,
                [] {
                    if (CameraController* reset = CameraController::Instance())
                        reset->ResetTitanTransform();
                },
                TransformSpace::World));
        },
        TransformSpace::World));
}

// ---- animation ----

const AnimationActionInfo* TitanController::GetAnimationActionInfo(TriggerAction ta,
                                                                   InteractableObject* io) const {
    if (!io)
        return nullptr;
    // Classes derived from Human share the rows named Human, so a row naming such a subclass is
    // never matched. Other classes need a row with exactly their own name, and the first match for
    // class and action wins.
    const std::string_view className = engine::ClassRegistry::Global().IsA(io->ClassName(), "Human")
                                           ? std::string_view("Human")
                                           : io->ClassName();
    for (const AnimationActionInfo& info : _animationActionInfos) {
        if (info._className == className && info._action == ta)
            return &info;
    }
    return nullptr;
}

float TitanController::DelayTimeFor(TriggerAction ta, InteractableObject* io) const {
    const AnimationActionInfo* info = GetAnimationActionInfo(ta, io);
    return info ? info->_delayTime : AnimationActionInfo::DEFAULT_DELAY_TIME;
}

void TitanController::StartAnimation(TriggerAction ta, InteractableObject* io) {
    engine::anim::Animator* animator = _animator.Get();
    if (!animator)
        return;
    if (io) {
        // The object type is written before the trigger, so the animator has both when it picks a
        // transition. Without a matching row, or with no object, the parameter keeps its earlier
        // value.
        if (const AnimationActionInfo* info = GetAnimationActionInfo(ta, io))
            animator->SetInteger(engine::EnumName(AnimatorParameter::ObjectType), info->_objectType);
    }
    animator->SetTrigger(engine::EnumName(ta));
}

}  // namespace game
