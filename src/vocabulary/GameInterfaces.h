#pragma once
// The seams through which the Titan acts on objects and objects hurt each other. Each is implemented by
// components, so a pointer to one can always be turned back into its component (ComponentOf).

#include <string_view>

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "vocabulary/GameEnums.h"
#include "vocabulary/GameRecords.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game {

class InteractableObject;

// The component behind an interface pointer (null when it is not a component).
template <typename I>
engine::Component* ComponentOf(I* iface) {
    return dynamic_cast<engine::Component*>(iface);
}

class ITitanAction {
    TITAN_INTERFACE(ITitanAction)
public:
    virtual ~ITitanAction() = default;
    // Skipped when the Titan looks for the action of the object it holds.
    virtual bool IsLowPriority() const = 0;
    virtual void SetIsLowPriority(bool value) = 0;
    virtual bool IsActionAvailable() const = 0;
    virtual void SetIsActionAvailable(bool value) = 0;
    virtual TitanActionType GetAction() const = 0;
};

// Keeps the two flags of ITitanAction for the many behaviours that only store them.
class TitanActionFlags : public virtual ITitanAction {
public:
    bool IsLowPriority() const override { return _isLowPriority; }
    void SetIsLowPriority(bool value) override { _isLowPriority = value; }
    bool IsActionAvailable() const override { return _isActionAvailable; }
    void SetIsActionAvailable(bool value) override { _isActionAvailable = value; }

protected:
    bool _isLowPriority = false;
    bool _isActionAvailable = true;
};

class IInteractable {
    TITAN_INTERFACE(IInteractable)
public:
    virtual ~IInteractable() = default;
    virtual bool IsActive() const = 0;
    // True when the object lets itself be taken now.
    virtual bool TryGet() = 0;
    virtual void OnStartTakeHandler() = 0;
    virtual void OnTakenHandler() = 0;

    template <typename T>
    T* GetComponent() {
        engine::Component* c = ComponentOf(this);
        return c ? c->GetComponent<T>() : nullptr;
    }
};

class IDestroyable : public virtual ITitanAction {
    TITAN_INTERFACE(IDestroyable)
public:
    virtual void ApplyDestroy(const ApplyDestroyDamageInfo& info) = 0;
    virtual engine::Vec3 GetHitPosition(const engine::Vec3& worldPosition) = 0;
};

class IDamageTarget {
    TITAN_INTERFACE(IDamageTarget)
public:
    virtual ~IDamageTarget() = default;
    virtual float BaseHp() const = 0;
    virtual float RemainHp() const = 0;
    virtual void ApplyDamage(float damage) = 0;
};

class IDamageSource {
    TITAN_INTERFACE(IDamageSource)
public:
    virtual ~IDamageSource() = default;
    virtual float SplashDamage() const = 0;
    virtual float SplashRadius() const = 0;
    virtual float BaseDamage() const = 0;
    virtual void SetBaseDamage(float value) = 0;
};

class ICollisionTarget {
    TITAN_INTERFACE(ICollisionTarget)
public:
    virtual ~ICollisionTarget() = default;
    virtual bool IsIgnoreCollisions() const = 0;
    virtual void SetIsIgnoreCollisions(bool value) = 0;
    virtual bool IsIgnoreDamage() const = 0;
    virtual void SetIsIgnoreDamage(bool value) = 0;
    virtual void ApplyCollision(const CollisionInfo& collisionInfo) = 0;
};

class IHitSource : public virtual ITitanAction {
    TITAN_INTERFACE(IHitSource)
public:
    virtual void Hit(InteractableObject* io, IDestroyable* destroyable, const engine::Vec3& position) = 0;
    virtual void HitFinished() = 0;
};

class IThrowable : public virtual ITitanAction {
    TITAN_INTERFACE(IThrowable)
public:
    virtual void Throw(const engine::Vec3& directionVector) = 0;
};

class IShootable : public virtual ITitanAction {
    TITAN_INTERFACE(IShootable)
public:
    virtual void Shoot(const engine::Vec3& directionVector) = 0;
};

class IEatable : public virtual ITitanAction {
    TITAN_INTERFACE(IEatable)
public:
    virtual void Eat() = 0;
};

class IAttacking {
    TITAN_INTERFACE(IAttacking)
public:
    virtual ~IAttacking() = default;
    virtual bool TryAttack() = 0;
};

class IBuilding {
    TITAN_INTERFACE(IBuilding)
public:
    virtual ~IBuilding() = default;
    virtual game::BuildingType BuildingType() const = 0;
    virtual engine::SceneObject* EntryTransform() const = 0;
};

// A collision target that pushes back a thrown stone running into it (the humans do).
class IStoneRecoil {
public:
    virtual ~IStoneRecoil() = default;
    virtual void AddOppositeForceFromHuman(engine::Rigidbody* rb) = 0;
};

}  // namespace game
