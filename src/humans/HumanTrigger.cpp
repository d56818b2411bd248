/*
 * Gets a knocked-down human back on its feet. Arming the watch stores a callback and the time; the
 * per-frame update then waits for slow hips or a timeout and starts one routine. That routine
 * waits for real rest, lines the root up with the hips, hands the body from physics to the
 * animator and finally runs the callback. The armed flag stays set during the rise, and the
 * running routine keeps the update from starting a second one.
 */
#include "humans/HumanTrigger.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "humans/Human.h"
#include "humans/HumanAttacking.h"
#include "humans/HumanColor.h"

namespace game {

void HumanTrigger::Fields(engine::FieldVisitor& f) {
    f.Field("_collisionCooldownTime", _collisionCooldownTime);
    f.Rule("_collisionCooldownTime", engine::FieldRule::AtLeast(0));
    f.Field("_standUpCooldownTime", _standUpCooldownTime);
    f.Rule("_standUpCooldownTime", engine::FieldRule::AtLeast(0));
}

// Fills only the handles that are still empty, so it can run at start and again at each arming.
// The hips body comes last because it is reached through the human found first.
void HumanTrigger::FindParts() {
    if (!_human)
        _human.Reset(Object()->GetComponentInParent<Human>(true));
    if (!_humanAttacking)
        _humanAttacking.Reset(Object()->GetComponentInParent<HumanAttacking>(true));
    if (!_humanColor)
        _humanColor.Reset(Object()->GetComponentInParent<HumanColor>(true));
    if (!_rigidbody)
        _rigidbody.Reset(Object()->GetComponentInParent<engine::Rigidbody>(true));
    if (Human* human = _human.Get(); human && !_hipsRb && human->HipsTransform())
        _hipsRb.Reset(human->HipsTransform()->GetComponent<engine::Rigidbody>());
}

void HumanTrigger::OnDestroy() {
    _human.Reset();
    _humanAttacking.Reset();
    _humanColor.Reset();
    _rigidbody.Reset();
    _hipsRb.Reset();
    _onComplete = nullptr;
}

void HumanTrigger::OnStart() {
    FindParts();
}

// Casts a ray straight down from the hips and skips hits on the human's own objects, as its limbs
// may lie in the way. Without hips or a human it answers true, so a missing part does not hold the
// routine back.
bool HumanTrigger::HipsNearGround() const {
    const engine::Rigidbody* hips = _hipsRb.Get();
    const Human* human = _human.Get();
    if (!hips || !human)
        return true;
    const engine::math::Ray down{hips->Position(), {0, -1, 0}};
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             down, NEAR_GROUND, engine::Physics::kDefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
        const engine::SceneObject* other = hit.collider ? hit.collider->Object() : nullptr;
        if (other && other != human->Object() && !other->IsChildOf(human->Object()))
            return true;
    }
    return false;
}

float HumanTrigger::HipsSpeed() const {
    const engine::Rigidbody* hips = _hipsRb.Get();
    return hips ? hips->Speed() : 0;
}

void HumanTrigger::ArmStandUpWatch(std::function<void()> onComplete) {
    FindParts();
    _onComplete = std::move(onComplete);
    _isStandUp = true;
    _lastFallTime = engine::Time::RealtimeSinceStartup();
}

void HumanTrigger::StopStandUpWatch() {
    _standUpRoutine.Stop();
    _isStandUp = false;
}

void HumanTrigger::OnUpdate() {
    if (!_isStandUp || _standUpRoutine.IsRunning())
        return;
    const double now = engine::Time::RealtimeSinceStartup();
    // Slow hips start the routine at once, even at the top of a flight, since the routine makes
    // the stricter check itself. With the default cooldown of 5, hips still moving at 3 start it
    // after more than 5 seconds.
    if (!(HipsSpeed() < SETTLED_SPEED || now - _lastFallTime > _standUpCooldownTime))
        return;
    Human* human = _human.Get();
    if (!human || !human->IsAlive())
        return;
    _lastFallTime = now;
    _standUpRoutine = StartRoutine(StandUpRoutine());
}

const char* HumanTrigger::ChooseStandUp(const engine::Vec3& hipsForward, float& delay) {
    // A forward of (0, 0.2, 0.98) gives 0.2 and so "StandUp"; (0, -0.2, 0.98) gives "StandUp2".
    // Exactly sideways, at 0, counts as face up.
    if (glm::dot(engine::math::kUp, hipsForward) >= 0) {
        delay = STAND_UP_DELAY;
        return "StandUp";
    }
    delay = STAND_UP2_DELAY;
    return "StandUp2";
}

engine::Routine HumanTrigger::StandUpRoutine() {
    const double began = engine::Time::TimeSinceStart();
    // Negative means not settled at present. One faster frame resets it, so the rest must be
    // unbroken.
    double settledSince = -1;
    while (true) {
        const double now = engine::Time::TimeSinceStart();
        if (HipsSpeed() > SETTLED_SPEED)
            settledSince = -1;
        else if (settledSince < 0)
            settledSince = now;
        // Both waits must be over: hips that come to rest 2.9 seconds in hold the rise back until
        // about 3.15.
        if (now - began >= MIN_LYING_TIME && settledSince >= 0 && now - settledSince >= SETTLED_FOR)
            break;
        // A body that never comes to rest on the ground (wedged, or lying on something that moves) still
        // rises, as the watch starts a rise after the same time: otherwise that human would keep its level
        // from ever being won. One still in flight waits for its landing.
        // (Near ground and slow: a body falling past another flying body is "near" something too.)
        if (now - began >= std::max<double>(MIN_LYING_TIME, _standUpCooldownTime) &&
            HipsSpeed() < RESTING_SPEED && HipsNearGround())
            break;
        co_await engine::NextFrame();
    }
    Human* human = _human.Get();
    if (!human)
        co_return;
    engine::SceneObject* root = human->Object();
    engine::SceneObject* hips = human->HipsTransform();
    float delay = STAND_UP_DELAY;
    const char* trigger = "StandUp";
    if (hips) {
        const engine::Vec3 hipsPosition = hips->Position();
        const engine::Quat hipsRotation = hips->Rotation();
        trigger = ChooseStandUp(hips->Forward(), delay);
        // Index 7 is the terminator only in the seven-letter "StandUp", so this test tells the two
        // names apart and flips the facing to match.
        const engine::Vec3 look = trigger[7] == '\0' ? -hips->Up() : hips->Up();
        engine::Vec3 flat{look.x, 0, look.z};
        root->SetPosition(hipsPosition);
        // Hips whose up axis is vertical leave no horizontal direction to normalise, so the root
        // then keeps its rotation.
        if (glm::length(flat) > 1e-4f)
            root->SetRotation(engine::math::LookRotation(glm::normalize(flat)));
        // Puts the hips back to the pose saved before the root moved, so that the move does not
        // drag the visible body along.
        hips->SetPosition(hipsPosition);
        hips->SetRotation(hipsRotation);
    }
    _lastStandUp = trigger;
    co_await engine::NextFrame();
    // The human may have gone during the wait, so the handle is read again after each one.
    human = _human.Get();
    if (!human)
        co_return;
    human->EnableHumanPhysics(false);
    human->EnableHumanColliders(false);
    human->EnableHumanTriggers(true);
    if (engine::anim::Animator* animator = human->HumanAnimator())
        animator->SetTrigger(trigger);
    co_await engine::WaitForSeconds(delay);
    human = _human.Get();
    if (!human)
        co_return;
    if (engine::SceneObject* h = human->HipsTransform())
        h->SetRotation(engine::math::Identity());
    human->Object()->SetRotation(engine::math::Identity());
    human->AfterStandUp();
    // Moved out and emptied before the call, so a callback runs at most once per arming.
    if (auto done = std::move(_onComplete)) {
        _onComplete = nullptr;
        done();
    }
    _isStandUp = false;
}

void HumanTrigger::AddForceToHumanHierarchy(const engine::Vec3& force) {
    Human* human = _human.Get();
    if (!human)
        return;
    for (engine::Rigidbody* body : human->Object()->GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->AddForce(force, engine::ForceMode::Impulse);
        // The lift is added for each body, so a human made of several gets it several times over.
        body->AddForce(engine::math::kUp * 20.0f, engine::ForceMode::Impulse);
    }
}

}  // namespace game
