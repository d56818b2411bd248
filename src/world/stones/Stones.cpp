/*
 * Takes stones through their whole life: created in batches, taken, thrown, landed, and then
 * parked, broken or destroyed. A take marks a stone active, a throw frees its body, and a
 * processed collision starts the wait for rest and, if hard enough, raises dust and hits the area.
 * Big and complex stones add a break that aims shards and hands them to LaunchShards after an
 * end-of-frame wait. Shards fly as plain stones with a special first landing. Shards and colliders
 * are kept as handles and checked again after a wait, since they may be gone by then.
 */
#include "world/stones/Stones.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Audio.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "vocabulary/TitanLink.h"
#include "world/RandomUtil.h"
#include "world/WorldLayers.h"

namespace game {

namespace {
// Shards of a big stone sit on this layer for the frame before their launch.
constexpr int SHARD_SPAWN_LAYER = 12;
constexpr double DUST_LIFETIME = 2.0;
}  // namespace

// ---- BaseStone ----

void BaseStone::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_dustComplesTemplate", _dustComplesTemplate);
    f.Field("_damage", _damage);
    f.Field("_forceCoeff", _forceCoeff);
}

// A stone without a body counts as still, so it hurts no one and its rest check ends without
// waiting.
float BaseStone::Speed() const {
    const engine::Rigidbody* body = Rigidbody();
    return body ? body->Speed() : 0;
}

// Works out how fast the stone was moving when it struck, because the body's velocity may already
// include the contact's push. Without a body or a positive mass that cannot be derived, and the
// present speed is used.
float BaseStone::ImpactSpeed(const engine::Contact& contact) const {
    const engine::Rigidbody* body = Rigidbody();
    if (!body || body->Mass() <= 0)
        return Speed();
    // Taking impulse over mass back out gives the velocity before contact: a stone of mass 2
    // stopped dead by an impulse of (0, 12, 0) had (0, -6, 0), a speed of 6, and so counts as a
    // hard landing.
    const engine::Vec3 before = body->Velocity() - contact.impulse / body->Mass();
    return std::max(glm::length(before), Speed());
}

void BaseStone::OnTakenHandler() {
    if (auto* throwing = GetComponent<StoneThrowingBehaviour>())
        throwing->SetIsActionAvailable(true);
    // Stone destroys itself on landing only while this is set, so one that was neither taken nor
    // launched is spared.
    _isActive = true;
    // Takes the stone back off Static, where an earlier rest check may have left it.
    WorldLayers::SetLayer(*Object(), WorldLayers::Interactable);
}

bool BaseStone::CheckCollisionAvailability(ICollisionTarget* target) {
    return InteractableObject::CheckCollisionAvailability(target) && Speed() > MIN_HURTING_SPEED;
}

void BaseStone::ProcessTriggerCollision(engine::Collider& other, IDamageSource& damageSource,
                                        ICollisionTarget* target) {
    InteractableObject::ProcessTriggerCollision(other, damageSource, target);
    if (auto* recoil = dynamic_cast<IStoneRecoil*>(target))
        recoil->AddOppositeForceFromHuman(Rigidbody());
}

void BaseStone::MakeDust() {
    if (!_dustComplesTemplate)
        return;
    engine::SceneObject* dust =
        engine::Instantiate(_dustComplesTemplate, Object()->Position(), engine::math::Identity(), nullptr);
    if (!dust)
        return;
    if (auto* particles = dust->GetComponent<engine::ParticleSystem>())
        particles->Play();
    // Removal is scheduled for each dust object on its own, so a second landing within 2 seconds
    // may overwrite the handle below without leaving the earlier dust behind.
    engine::Destroy(dust, DUST_LIFETIME);
    _dustComplex.Reset(dust);
}

// Fills the damage info from the stone's own fields plus the given place and direction. The caller
// plays the sound, so a shard can use a quieter one.
void BaseStone::AreaHit(const engine::Vec3& center, const engine::Vec3& direction) {
    ExplosionDamageInfo info;
    info.CenterPos = center;
    info.Radius = _explosionRadius;
    info.BaseDamage = _damage;
    // Uses the _mass field, not the body's mass that ImpactSpeed reads: a _mass of 20 and a
    // coefficient of 3 give a force of 60.
    info.Force = _mass * _forceCoeff;
    info.Direction = direction;
    info.GroundBreakParam = _groundBreakProjectorHeight;
    TitanLink::ApplyExplosionDamage(info);
}

void BaseStone::StartRestCheck() {
    if (IsActiveAndEnabled()) {
        ++_restChecks;
        StartRoutine(RestCheck());
    }
}

// A bouncing stone may have several of these waits running at once; they all end in the same layer
// and kinematic state, so the repeats do no more than the first.
engine::Routine BaseStone::RestCheck() {
    while (Speed() > REST_SPEED)
        co_await engine::NextFrame();
    WorldLayers::SetLayer(*Object(), WorldLayers::Static);
    if (engine::Rigidbody* body = Rigidbody())
        body->SetKinematic(true);
}

void BaseStone::ProcessCollisionActive(const engine::Contact& contact) {
    // Every processed landing ends at rest; only a hard one raises dust and hits the area.
    StartRestCheck();
    // An impact of exactly 5 still counts as soft. The rest check is already started by then, so
    // soft landings are parked too.
    if (ImpactSpeed(contact) <= MIN_IMPACT_SPEED)
        return;
    MakeDust();
    // The first contact point is the centre; a contact without points falls back to the stone's
    // own position.
    const engine::Vec3 center = contact.points.empty() ? Object()->Position() : contact.points.front().point;
    engine::Audio::PlayAt("impact_stone", center);
    const engine::Vec3 other = contact.object ? contact.object->Position() : center;
    // Points from the struck object to the stone and is not normalised: a stone at (0, 3, 0) on an
    // object at the origin gives (0, 3, 0). With neither object nor points it is zero.
    AreaHit(center, Object()->Position() - other);
    if (engine::Rigidbody* body = Rigidbody())
        body->SetAngularDrag(0.8f);
}

// Gives the horizontal direction from the main camera to this stone, or from the world origin when
// there is no camera. It starts the fan of shard directions in both breaks.
engine::Vec3 BaseStone::CameraForward() const {
    engine::Vec3 from(0);
    if (engine::Camera* camera = engine::Camera::Main(); camera && camera->Object())
        from = camera->Object()->Position();
    // From a camera at (0, 5, 0) to a stone at (0, 1, 3) the difference (0, -4, 3) normalises to
    // (0, -0.8, 0.6), and dropping y leaves (0, 0, 0.6), shorter than 1.
    engine::Vec3 v = engine::math::SafeNormalize(Object()->Position() - from);
    v.y = 0;
    return v;
}

engine::Vec3 BaseStone::TurnRandomly(const engine::Vec3& v) {
    const float angle = glm::radians(RandomUtil::GetRandomFloatValue(-15, 15));
    const engine::Quat turn = glm::angleAxis(angle, engine::math::kUp);
    // Rotation about the vertical keeps y at zero, and normalising brings a flattened vector back
    // to length 1.
    return engine::math::SafeNormalize(turn * v);
}

// ---- Stone ----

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
    _currentThrowsCount = _throwsCount;
}

void Stone::OnTakenHandler() {
    BaseStone::OnTakenHandler();
    // Stops at 0, the value the landing tests for; a negative count would never match it.
    if (_currentThrowsCount > 0)
        --_currentThrowsCount;
}

void Stone::ProcessCollisionActive(const engine::Contact& contact) {
    // Contact with a building is dropped before anything else, so it starts no rest check and
    // leaves a shard still flying as a shard.
    if (contact.object && contact.object->GetComponent<IBuilding>())
        return;
    if (_isShard) {
        if (Stone* other = contact.object ? contact.object->GetComponent<Stone>() : nullptr;
            other && other->IsShard())
            return;
        // A shard's landing skips the ImpactSpeed test, so even a slow one raises dust and hits
        // the area. It also returns before the take count is looked at, so this landing never
        // destroys the shard.
        StartRestCheck();
        _isShard = false;
        MakeDust();
        const engine::Vec3 center =
            contact.points.empty() ? Object()->Position() : contact.points.front().point;
        engine::Audio::PlayAt("impact_stone", center, 0.7f);
        const engine::Vec3 otherPos = contact.object ? contact.object->Position() : center;
        AreaHit(center, Object()->Position() - otherPos);
        return;
    }
    BaseStone::ProcessCollisionActive(contact);
    // Tested after the common landing, so the last throw still makes its dust and area hit before
    // the stone goes.
    if (_isActive && _currentThrowsCount == 0)
        engine::Destroy(Object());
}

void Stone::LaunchShard() {
    _isActive = true;
    _isShard = true;
    if (auto* collider = GetComponent<engine::Collider>(); collider && IsActiveAndEnabled()) {
        // The shards start close together; with the collider off for the first 0.2 s they do not
        // knock into each other at launch.
        collider->SetEnabled(false);
        StartRoutine(ColliderOff(engine::Handle<engine::Collider>(collider)));
    }
    engine::Rigidbody* body = Rigidbody();
    if (!body)
        return;
    // A kinematic body ignores forces, so this must come before the impulses below.
    body->SetKinematic(false);
    _lastForward = RandomUtil::GetRandomIntValue(_forceFwdMin, _forceFwdMax);
    _lastUp = RandomUtil::GetRandomIntValue(_forceUpMin, _forceUpMax);
    const float r1 = RandomUtil::GetRandomFloatValue(-1, 1);
    const float r2 = RandomUtil::GetRandomFloatValue(-1, 1);
    body->AddForce({r1 * 1000, 1500, r2 * 1000}, engine::ForceMode::Impulse);
    // For a _forceVector of length 1, the default strengths give between 1000 and 4000 forward
    // here, while the two upward pushes together come to between 3000 and 6000.
    body->AddForce(_forceVector * static_cast<float>(_lastForward) * 2.0f, engine::ForceMode::Impulse);
    body->AddForce(engine::math::kUp * static_cast<float>(_lastUp) * 1.5f, engine::ForceMode::Impulse);
}

engine::Routine Stone::ColliderOff(engine::Handle<engine::Collider> collider) {
    co_await engine::WaitForSeconds(0.2);
    // The shard may have been destroyed during the wait, so the handle is resolved only now.
    if (engine::Collider* c = collider.Get())
        c->SetEnabled(true);
}

void LaunchShards(const std::vector<engine::Handle<Stone>>& shards, int throwsCount) {
    for (const auto& handle : shards) {
        Stone* shard = handle.Get();
        if (!shard)
            continue;
        // Replaces the count the shard set from its own _throwsCount at start-up with the one
        // chosen by the broken stone.
        shard->SetCurrentThrowsCount(throwsCount);
        // Moves a big stone's shard off its spawn layer before it starts to fly.
        WorldLayers::SetLayer(*shard->Object(), WorldLayers::InteractableInternal);
        shard->LaunchShard();
    }
}

// ---- BigStone ----

void BigStone::Fields(engine::FieldVisitor& f) {
    BaseStone::Fields(f);
    f.Field("_littleStonesThrowsCount", _littleStonesThrowsCount);
    f.Field("_stoneCount", _stoneCount);
    f.Field("_stoneTemplate", _stoneTemplate);
    f.Field("_stoneSpawnRadius", _stoneSpawnRadius);
}

void BigStone::ProcessCollisionActive(const engine::Contact& contact) {
    BaseStone::ProcessCollisionActive(contact);
    // One break per stone, even if another contact arrives before it is gone.
    if (_breaking || !IsActiveAndEnabled())
        return;
    _breaking = true;
    // The position is passed by value now, so the shards appear where the stone struck even if it
    // moves before the routine resumes.
    StartRoutine(Break(Object()->Position()));
}

engine::Routine BigStone::Break(engine::Vec3 position) {
    co_await engine::EndOfFrame();
    for (const auto& shard : _stoneList) {
        if (Stone* s = shard.Get())
            engine::Destroy(s->Object());
    }
    _stoneList.clear();
    engine::Vec3 v = CameraForward();
    // Kept apart from v, which turns with each shard, so all shards share one forward vector.
    const engine::Vec3 forward = v;
    for (int i = 0; i < _stoneCount; ++i) {
        const float dx = RandomUtil::GetRandomFloatValue(-0.5f, 0.5f);
        const float dz = 0.5f;
        // Each turn starts from the previous shard's direction, so the fourth may be up to 60
        // degrees away from the first line.
        v = TurnRandomly(v);
        engine::SceneObject* object =
            engine::Instantiate(_stoneTemplate, position, RandomUtil::GetRandomRotation(), nullptr);
        Stone* shard = object ? object->GetComponent<Stone>() : nullptr;
        if (!shard)
            continue;
        // Covers the whole shard with its children until LaunchShards sets the flying layer.
        object->SetLayerRecursive(SHARD_SPAWN_LAYER);
        shard->SetForceVector(v);
        shard->SetForwardVector(forward);
        object->SetPosition(position + engine::Vec3(dx, 0, dz));
        _stoneList.emplace_back(shard);
    }
    co_await engine::EndOfFrame();
    // Launching works on local copies, because the members go with the stone destroyed below. The
    // shards have no parent, so they stay.
    const auto shards = _stoneList;
    const int throws = _littleStonesThrowsCount;
    engine::Destroy(Object());
    LaunchShards(shards, throws);
}

// ---- ComplexStone ----

void ComplexStone::Fields(engine::FieldVisitor& f) {
    BaseStone::Fields(f);
    f.Field("_littleStonesThrowsCount", _littleStonesThrowsCount);
}

void ComplexStone::ProcessCollisionActive(const engine::Contact& contact) {
    BaseStone::ProcessCollisionActive(contact);
    // The common landing above runs for every processed contact; only the break is limited to one.
    if (_breaking || !IsActiveAndEnabled())
        return;
    _breaking = true;
    StartRoutine(Break());
}

engine::Routine ComplexStone::Break() {
    engine::Vec3 v = CameraForward();
    const engine::Vec3 forward = v;
    _stoneList.clear();
    for (Stone* child : Object()->GetComponentsInChildren<Stone>(true)) {
        const float dx = RandomUtil::GetRandomFloatValue(-1.5f, 1.5f);
        const float dz = 0.5f;
        // The turn comes before SetForceVector, so even the first child gets a turned direction of
        // restored length.
        v = TurnRandomly(v);
        child->SetForceVector(v);
        child->SetForwardVector(forward);
        // The shift is added to the child's own position, so the pieces spread from where they sat
        // in the stone, not from a single point.
        child->Object()->SetPosition(child->Object()->Position() + engine::Vec3(dx, 0, dz));
        WorldLayers::SetLayer(*Object(), WorldLayers::InteractableInternal);
        _stoneList.emplace_back(child);
    }
    co_await engine::EndOfFrame();
    const auto shards = _stoneList;
    // The children must leave the parent before it is destroyed, or they would be destroyed with
    // it.
    for (const auto& shard : shards) {
        if (Stone* s = shard.Get())
            s->Object()->SetParent(nullptr, true);
    }
    const int throws = _littleStonesThrowsCount;
    engine::Destroy(Object());
    LaunchShards(shards, throws);
}

// ---- throwing and the controller ----

void StoneThrowingBehaviour::Throw(const engine::Vec3& directionVector) {
    BaseStone* stone = _parent.Get();
    engine::Rigidbody* body = stone ? stone->Rigidbody() : nullptr;
    if (!body)
        return;
    // The rest check leaves a parked stone kinematic, and the push below would then have no
    // effect.
    body->SetKinematic(false);
    // The direction is used at its given length, so a longer vector throws harder. Acceleration
    // mode leaves mass out, so heavy and light stones fly alike.
    body->AddForce(directionVector * THROW_FORCE, engine::ForceMode::Acceleration);
    body->AddTorque(engine::math::kUp * -THROW_FORCE, engine::ForceMode::Acceleration);
}

void StonesController::Fields(engine::FieldVisitor& f) {
    f.Field("_stonesQuantity", _stonesQuantity);
    f.Field("_stoneTemplate", _stoneTemplate);
}

// Replaces the previous batch instead of adding to it. A quantity of zero or less just clears the
// old stones.
void StonesController::CreateStones() {
    // Stones already destroyed elsewhere have empty handles and are skipped.
    for (const auto& stone : _stonesList) {
        if (engine::SceneObject* s = stone.Get())
            engine::Destroy(s);
    }
    _stonesList.clear();
    for (int i = 0; i < _stonesQuantity; ++i) {
        // New stones are placed under this object's parent, as its siblings, and a failed creation
        // is left out of the list.
        if (engine::SceneObject* s = engine::Instantiate(_stoneTemplate, Object()->Parent()))
            _stonesList.emplace_back(s);
    }
}

}  // namespace game
