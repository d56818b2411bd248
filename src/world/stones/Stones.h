#pragma once
// Stones, the Titan's basic missiles. A plain stone can be thrown a fixed number of times and each hard
// landing is an area hit; big and complex stones break into shards on their first landing, and the
// shards can be taken and thrown like plain stones. Thrown stones come to rest on "Static".

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "vocabulary/GameInterfaces.h"
#include "vocabulary/SceneSingleton.h"
#include "world/InteractableObject.h"

namespace game {

class BaseStone : public InteractableObject, public IDamageSource {
    TITAN_CLASS(BaseStone)
public:
    // Landings slower than this make no area hit; flights slower than MIN_HURTING_SPEED hurt no one.
    static constexpr float MIN_IMPACT_SPEED = 5;
    static constexpr float MIN_HURTING_SPEED = 10;
    static constexpr float REST_SPEED = 0.1f;

    void Fields(engine::FieldVisitor& f) override;

    float SplashDamage() const override { return _damage; }
    float SplashRadius() const override { return _explosionRadius; }
    float BaseDamage() const override { return _damage; }
    void SetBaseDamage(float value) override { _damage = value; }
    float Speed() const;
    // The speed the stone hit with: contacts arrive after the solver has already slowed it.
    float ImpactSpeed(const engine::Contact& contact) const;

    void OnTakenHandler() override;
    bool CheckCollisionAvailability(ICollisionTarget* target) override;
    void ProcessTriggerCollision(engine::Collider& other, IDamageSource& damageSource,
                                 ICollisionTarget* target) override;
    void ProcessCollisionActive(const engine::Contact& contact) override;
    int RestChecksStarted() const { return _restChecks; }

protected:
    void MakeDust();
    void AreaHit(const engine::Vec3& center, const engine::Vec3& direction);
    void StartRestCheck();
    // From the main camera to the stone, flattened (not normalised again).
    engine::Vec3 CameraForward() const;
    // Turns `v` about the vertical by a random angle in [-15, 15] degrees and normalises it.
    static engine::Vec3 TurnRandomly(const engine::Vec3& v);

    engine::TemplateRef _dustComplesTemplate;
    float _damage = 10;
    float _forceCoeff = 10;
    engine::Handle<engine::SceneObject> _dustComplex;

private:
    engine::Routine RestCheck();
    int _restChecks = 0;
};

class Stone : public BaseStone {
    TITAN_CLASS(Stone)
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnTakenHandler() override;
    void ProcessCollisionActive(const engine::Contact& contact) override;

    int CurrentThrowsCount() const { return _currentThrowsCount; }
    void SetCurrentThrowsCount(int count) { _currentThrowsCount = count; }
    bool IsShard() const { return _isShard; }
    void SetForceVector(const engine::Vec3& v) { _forceVector = v; }
    void SetForwardVector(const engine::Vec3& v) { _forwardVector = v; }
    const engine::Vec3& ForceVector() const { return _forceVector; }
    // The shard's own launch (the parent stone calls it after moving it to "InteractableInternal").
    void LaunchShard();
    // The launch strengths of the last LaunchShard.
    int LastForwardStrength() const { return _lastForward; }
    int LastUpStrength() const { return _lastUp; }

protected:
    void StartUp() override;

private:
    engine::Routine ColliderOff(engine::Handle<engine::Collider> collider);

    int _forceFwdMin = 500;
    int _forceFwdMax = 2000;
    int _forceUpMin = 1000;
    int _forceUpMax = 3000;
    int _throwsCount = 2;
    int _currentThrowsCount = 2;
    engine::Vec3 _forceVector{0};
    engine::Vec3 _forwardVector{0};
    bool _isShard = false;
    int _lastForward = 0;
    int _lastUp = 0;
};

class BigStone : public BaseStone {
    TITAN_CLASS(BigStone)
public:
    void Fields(engine::FieldVisitor& f) override;
    void ProcessCollisionActive(const engine::Contact& contact) override;

private:
    engine::Routine Break(engine::Vec3 position);

    int _littleStonesThrowsCount = 2;
    int _stoneCount = 4;
    engine::TemplateRef _stoneTemplate;
    float _stoneSpawnRadius = 10;
    std::vector<engine::Handle<Stone>> _stoneList;
    bool _breaking = false;
};

class ComplexStone : public BaseStone {
    TITAN_CLASS(ComplexStone)
public:
    void Fields(engine::FieldVisitor& f) override;
    void ProcessCollisionActive(const engine::Contact& contact) override;

private:
    engine::Routine Break();

    int _littleStonesThrowsCount = 2;
    std::vector<engine::Handle<Stone>> _stoneList;
    bool _breaking = false;
};

// Launches shards for both breaking kinds.
void LaunchShards(const std::vector<engine::Handle<Stone>>& shards, int throwsCount);

class StoneThrowingBehaviour : public engine::Behaviour, public TitanActionFlags, public IThrowable {
    TITAN_CLASS(StoneThrowingBehaviour)
public:
    static constexpr float THROW_FORCE = 5000;

    StoneThrowingBehaviour() { _isActionAvailable = false; }
    TitanActionType GetAction() const override { return TitanActionType::StoneThrow; }
    void Throw(const engine::Vec3& directionVector) override;

protected:
    void OnCreate() override { _parent.Reset(GetComponent<BaseStone>()); }
    void OnDestroy() override { _parent.Reset(); }

private:
    engine::Handle<BaseStone> _parent;
};

class StonesController : public SceneSingleton<StonesController> {
    TITAN_CLASS(StonesController)
public:
    void Fields(engine::FieldVisitor& f) override;
    void CreateStones();

private:
    int _stonesQuantity = 10;
    engine::TemplateRef _stoneTemplate;
    std::vector<engine::Handle<engine::SceneObject>> _stonesList;
};

}  // namespace game
