#pragma once
// One enemy unit: walks the nav mesh, runs errands, is knocked over into a ragdoll and stands up again,
// can be taken, thrown and eaten by the Titan, and dies (a ragdoll in the corpse colour) when its hit
// points run out.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/BuildingSeams.h"
#include "vocabulary/GameEnums.h"
#include "world/InteractableObjectDamageble.h"

namespace engine {
class NavMeshAgent;
class SceneObject;
namespace anim {
class Animator;
}
}  // namespace engine

namespace game {

class HumanTrigger;
class HumanBullet;
class TitanHands;

class Human : public InteractableObjectDamageble, public IHumanKind, public IStoneRecoil {
    TITAN_CLASS(Human)
public:
    static constexpr float STOP_DISTANCE = 2.5f;
    static constexpr float POSITION_RADIUS = 20;
    // Wander targets closer than this to the centre are drawn again.
    static constexpr float MIN_WANDER_DISTANCE = 7;

    static engine::StaticEvent<> OnHumanTaken;
    static engine::StaticEvent<> OnHumanThrown;
    static engine::StaticEvent<InteractableObjectDamageble*>& OnArmoryHumanReached;
    static engine::StaticEvent<Human*> OnSpearReloadHumanReached;

    void Fields(engine::FieldVisitor& f) override;

    // --- population ---
    virtual void Initialize();
    using InteractableObjectDamageble::Initialize;
    void StartHumanMoving();
    void StopHumanMoving();
    virtual void StopHumanAction();
    void MoveHumanToPoint(engine::Vec3 point, std::function<void()> action, bool asErrand);
    void MoveHumanForArmament(engine::Vec3 armoryPoint);
    void MoveHumanToSpearReload(engine::Vec3 point);
    static engine::Vec3 GetRandomPointToMove();
    // The random-point search: up to 100 draws in the ball of radius r around c, each put on the mesh.
    static engine::Vec3 RandomNavPoint(const engine::Vec3& center, float radius, int areaMask);

    // --- body ---
    void EnableHumanPhysics(bool on);
    std::vector<engine::Rigidbody*> RagdollBodies() const;
    void EnableHumanColliders(bool state);
    void EnableHumanTriggers(bool state);
    void AddForceToHuman(const engine::Vec3& force, engine::ForceMode mode);
    void AddOppositeForceFromHuman(engine::Rigidbody* rb) override;
    void FixPosition(TitanHands* hands);
    // Lets the head go from the hand (the throw and the eat).
    void ReleaseFromHand();

    // --- object model ---
    bool TryGet() override;
    void OnStartTakeHandler() override;
    void OnTakenHandler() override;
    void ApplyCollision(const CollisionInfo& info) override;
    void ApplyDamage(float damage) override;

    // --- debug and data hooks ---
    void SetHumanType(game::HumanType type) override { _humanType = type; }
    game::HumanType GetHumanType() const override { return _humanType; }
    void KillHuman() { ApplyDamage(_baseHp); }

    engine::SceneObject* HipsTransform() const { return _hipsTransform.Get(); }
    engine::anim::Animator* HumanAnimator() const { return _humanAnimator.Get(); }
    engine::anim::Animator* EyesAnimator() const { return _eyesAnimator.Get(); }
    float BaseDamage() const { return _baseDamage; }
    void SetBaseDamage(float value) { _baseDamage = value; }
    float FullDamage() const { return _fullDamage; }
    void SetFullDamage(float value) { _fullDamage = value; }
    HumanTrigger* GetHumanTrigger() const { return _humanTrigger.Get(); }
    HumanBullet* GetHumanBullet() const { return _humanBullet.Get(); }
    engine::NavMeshAgent* NavMeshAgent() const { return _navMeshAgent.Get(); }
    bool IsDamaged() const { return _isDamaged; }
    void SetIsDamaged(bool value) { _isDamaged = value; }
    bool IsMoving() const { return _moveRoutine.IsRunning(); }
    bool IsNavMeshAgentEnabled() const;
    bool IsAnimatorEnabled() const;
    bool IsAlive() const { return _remainHp > 0; }
    bool HasErrand() const { return _moveAttackRoutine.IsRunning(); }
    void StopErrand() { _moveAttackRoutine.Stop(); }
    void EnableAgent(bool on);

protected:
    void StartUp() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void ApplyFatalDamage() override;
    // The end of a stand-up: plain humans wander again, armed ones check their weapon.
    virtual void AfterStandUp() { StartHumanMoving(); }
    friend class HumanTrigger;

    // Removes this human from the population; true when it was listed (the caller then counts a kill).
    bool CountAsKilled();

    engine::Handle<engine::SceneObject> _hipsTransform;
    engine::Handle<engine::SceneObject> _characterTransform;
    engine::Handle<engine::anim::Animator> _humanAnimator;
    engine::Handle<engine::anim::Animator> _eyesAnimator;
    float _baseDamage = 10;
    game::HumanType _humanType = game::HumanType::Human;
    engine::Handle<HumanTrigger> _humanTrigger;
    engine::Handle<HumanBullet> _humanBullet;
    float _fullDamage = 0;
    engine::Handle<engine::NavMeshAgent> _navMeshAgent;
    engine::Handle<engine::SceneObject> _humanHips;
    engine::RoutineHandle _moveRoutine;
    engine::RoutineHandle _moveAttackRoutine;
    bool _isDamaged = false;

private:
    engine::Routine WanderRoutine();
    engine::Routine WalkRoutine(engine::Vec3 point, std::function<void()> action);
    engine::Routine EyesOff();
    void RecordRestPose();
    void RestoreRestPose();

    struct RestPose {
        engine::Handle<engine::SceneObject> bone;
        engine::Vec3 position{0};
        engine::Quat rotation{1, 0, 0, 0};
    };
    std::vector<RestPose> _restPose;
    engine::Handle<engine::Rigidbody> _heldHead;
};

}  // namespace game
