#pragma once
// The two Titan actions a held human offers: thrown at the tapped point, or eaten through the eat
// control. Both are off until the human has been taken.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"

namespace game {

class Human;

class HumanThrowingBehaviour : public engine::Behaviour, public TitanActionFlags, public IThrowable {
    TITAN_CLASS(HumanThrowingBehaviour)
public:
    static constexpr float THROW_FORCE = 6000;

    HumanThrowingBehaviour() { _isActionAvailable = false; }
    TitanActionType GetAction() const override { return TitanActionType::HumanThrow; }
    void Throw(const engine::Vec3& directionVector) override;

protected:
    void OnCreate() override;
    void OnDestroy() override { _parent.Reset(); }

private:
    engine::Handle<Human> _parent;
};

class HumanEatingBehaviour : public engine::Behaviour, public TitanActionFlags, public IEatable {
    TITAN_CLASS(HumanEatingBehaviour)
public:
    static constexpr float EAT_FORCE = 10000;

    HumanEatingBehaviour() {
        _isActionAvailable = false;
        _isLowPriority = true;
    }
    TitanActionType GetAction() const override { return TitanActionType::HumanEat; }
    void Eat() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override {
        _parent.Reset();
        _throwable.Reset();
    }

private:
    engine::Handle<Human> _parent;
    engine::Handle<HumanThrowingBehaviour> _throwable;
    engine::ScopedConnection _eaten;
};

}  // namespace game
