#pragma once
// A human's hit reaction and stand-up: after a hit the watch waits for the body to settle (or for the
// stand-up cooldown), then the routine picks the stand-up that matches how the body lies and gets the
// human back on its feet.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Human;
class HumanColor;

class HumanTrigger : public engine::Behaviour {
    TITAN_CLASS(HumanTrigger)
public:
    // The hips must be this slow for the body to count as settled.
    static constexpr float SETTLED_SPEED = 0.5f;
    // The least time a stand-up routine waits before it rises.
    static constexpr double MIN_LYING_TIME = 3.0;
    // How long the hips must have stayed settled before the body rises. A body thrown up passes through
    // a slow instant at the top of its flight; without this it would stand up there, in the air, and
    // stay there for good (an animated body has no gravity), holding back the end of the level.
    static constexpr double SETTLED_FOR = 0.25;
    static constexpr float STAND_UP_DELAY = 1.45f;
    static constexpr float STAND_UP2_DELAY = 1.18f;
    // How far below the hips the ground may be for a body that does not settle to rise anyway.
    static constexpr float NEAR_GROUND = 1.5f;
    // And how slow it must be then: a body lying on something that moves, not one still falling.
    static constexpr float RESTING_SPEED = 2.0f;

    void Fields(engine::FieldVisitor& f) override;

    void ArmStandUpWatch(std::function<void()> onComplete);
    void StopStandUpWatch();
    bool IsStandUpArmed() const { return _isStandUp; }
    bool IsStandingUp() const { return _standUpRoutine.IsRunning(); }
    // The stand-up the last routine chose ("StandUp" or "StandUp2"), empty before the first.
    const std::string& LastStandUp() const { return _lastStandUp; }
    // Which stand-up fits a body whose hips face `hipsForward`: "StandUp" lying face up, else "StandUp2".
    static const char* ChooseStandUp(const engine::Vec3& hipsForward, float& delay);
    // Gives every body of the human `force`, then a lift, both as impulses.
    void AddForceToHumanHierarchy(const engine::Vec3& force);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine StandUpRoutine();
    void FindParts();
    float HipsSpeed() const;
    bool HipsNearGround() const;

    float _collisionCooldownTime = 0.5f;
    float _standUpCooldownTime = 5;
    engine::Handle<Human> _human;
    engine::Handle<Human> _humanAttacking;
    engine::Handle<HumanColor> _humanColor;
    engine::Handle<engine::Rigidbody> _rigidbody;
    engine::RoutineHandle _standUpRoutine;
    bool _isCollisionCooldown = false;
    engine::Handle<engine::Rigidbody> _hipsRb;
    double _lastFallTime = 0;
    bool _isStandUp = false;
    std::function<void()> _onComplete;
    std::string _lastStandUp;
};

}  // namespace game
