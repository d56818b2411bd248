/*
 * Adds a limited number of takes and a shard mode to the basic stone. A collision is ignored,
 * handled as a shard's single impact, or passed to the common landing, after which a used-up stone
 * is destroyed. LaunchShard enters shard mode, and the first impact that counts leaves it, so the
 * stone can then be taken and thrown like any other.
 */
#include "world/stones/Stone.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "world/RandomUtil.h"

namespace game {

void Stone::Fields(engine::FieldVisitor& f) {
    BaseStone::Fields(f);
    f.Field("_forceFwdMin", _forceFwdMin);
    f.Field("_forceFwdMax", _forceFwdMax);
    f.Field("_forceUpMin", _forceUpMin);
    f.Field("_forceUpMax", _forceUpMax);
    f.Field("_throwsCount", _throwsCount);
}

void Stone::StartUp() {
    BaseStone::StartUp();
    // The working count is derived from the visited field here; a later SetCurrentThrowsCount
    // overrides it.
    _currentThrowsCount = _throwsCount;
}

void Stone::OnTakenHandler() {
    BaseStone::OnTakenHandler();
    // With 2 takes, the first leaves 1 and the landing spares the stone; the second leaves 0 and
    // the landing destroys it.
    if (_currentThrowsCount > 0)
        --_currentThrowsCount;
}

void Stone::ProcessCollisionActive(const engine::Contact& contact) {
    if (contact.object && contact.object->GetComponent<IBuilding>())
        return;
    if (_isShard) {
        // Two shards that touch in flight both fly on. One that has already landed is no longer a
        // shard, so hitting it does count as a landing.
        if (Stone* other = contact.object ? contact.object->GetComponent<Stone>() : nullptr;
            other && other->IsShard())
            return;
        StartRestCheck();
        // Cleared so that the next contact takes the ordinary path, with its speed threshold and
        // take count.
        _isShard = false;
        MakeDust();
        AreaHit(contact, 0.7f);
        return;
    }
    BaseStone::ProcessCollisionActive(contact);
    if (_isActive && _currentThrowsCount == 0)
        engine::Destroy(Object());
}

void Stone::LaunchShard() {
    _isActive = true;
    _isShard = true;
    if (auto* collider = GetComponent<engine::Collider>(); collider && IsActiveAndEnabled()) {
        // Switched off only when the routine that switches it on again can be started.
        collider->SetEnabled(false);
        StartRoutine(ColliderOff(engine::Handle<engine::Collider>(collider)));
    }
    engine::Rigidbody* body = Rigidbody();
    if (!body)
        return;
    body->SetKinematic(false);
    _lastForward = RandomUtil::GetRandomIntValue(_forceFwdMin, _forceFwdMax);
    _lastUp = RandomUtil::GetRandomIntValue(_forceUpMin, _forceUpMax);
    const float r1 = RandomUtil::GetRandomFloatValue(-1, 1);
    const float r2 = RandomUtil::GetRandomFloatValue(-1, 1);
    // With r1 0.5, r2 -0.2, _forceVector (0, 0, 1), forward 1000 and up 2000, the three impulses
    // are (500, 1500, -200), (0, 0, 2000) and (0, 3000, 0), together (500, 4500, 1800).
    body->AddForce({r1 * 1000, 1500, r2 * 1000}, engine::ForceMode::Impulse);
    body->AddForce(_forceVector * static_cast<float>(_lastForward) * 2.0f, engine::ForceMode::Impulse);
    body->AddForce(engine::math::kUp * static_cast<float>(_lastUp) * 1.5f, engine::ForceMode::Impulse);
}

engine::Routine Stone::ColliderOff(engine::Handle<engine::Collider> collider) {
    co_await engine::WaitForSeconds(0.2);
    if (engine::Collider* c = collider.Get())
        c->SetEnabled(true);
}

}  // namespace game
