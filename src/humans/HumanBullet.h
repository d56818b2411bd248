#pragma once
// The damaging part of a thrown human: while it flies fast it hurts what its trigger meets, and its
// first landing hurts the human itself by its base hit points (once per throw).

#include "engine/core/Handle.h"
#include "world/InteractableObject.h"

namespace game {

class Human;

class HumanBullet : public InteractableObject, public IDamageSource {
    TITAN_CLASS(HumanBullet)
public:
    static constexpr float MIN_HURTING_SPEED = 10;

    void Fields(engine::FieldVisitor& f) override;

    float SplashDamage() const override { return _damage; }
    float SplashRadius() const override { return 1; }
    float BaseDamage() const override { return _damage; }
    void SetBaseDamage(float value) override { _damage = value; }

    bool TryGet() override { return false; }
    bool CheckCollisionAvailability(ICollisionTarget* target) override;
    void ProcessCollisionActive(const engine::Contact& contact) override;
    bool Landed() const { return _landed; }
    float Speed() const;

protected:
    void StartUp() override {}
    void OnEnable() override;

private:
    float _damage = 0;
    bool _landed = false;
};

}  // namespace game
