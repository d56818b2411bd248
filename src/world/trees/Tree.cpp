/*
 * Carries a tree from standing, through being held, to lying thrown. Creation copies the
 * configured health into a running value and collects the leaves; the take then enables one
 * action, picked by that value, and strikes the tree off the level's list. The swing behaviour
 * calls back into ReduceTreeHealth and RemoveCrown, so the running health is the state both sides
 * share. Once the tree is thrown, the collision methods decide by speed whom it hurts and which
 * contacts become area hits.
 */
#include "world/trees/Tree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Audio.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/TitanLink.h"
#include "world/TransformExtensions.h"
#include "world/WorldLayers.h"
#include "world/trees/TreeHittingBehaviour.h"
#include "world/trees/TreeParts.h"
#include "world/trees/TreeThrowingBehaviour.h"
#include "world/trees/TreesController.h"

namespace game {

void Tree::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_forceCoeff", _forceCoeff);
    f.Field("_damageStepPercent", _damageStepPercent);
    f.Field("_leafExplosionTemplate", _leafExplosionTemplate);
    f.Field("_damage", _damage);
    f.Field("_health", _health);
    f.Field("_blowingLeavesTemplate", _blowingLeavesTemplate);
    f.Field("_blowingLeavesTransform", _blowingLeavesTransform);
}

void Tree::OnCreate() {
    if (engine::Rigidbody* body = Rigidbody())
        body->Sleep();
    // _health stays as configured; _healthValue is the copy that the swings lower.
    _healthValue = _health;
    _leafList.clear();
    for (Leaf* leaf : Object()->GetComponentsInChildren<Leaf>(true))
        _leafList.emplace_back(leaf);
    // A bare trunk placed in the level.
    if (_healthValue == 0)
        RemoveCrown();
}

void Tree::SetLeafExplosion(engine::SceneObject* burst) {
    _leafExplosion.Reset(burst);
}

// A leaf whose handle is empty counts as inactive; the handle is tested first because the object
// is reached through it.
int Tree::ActiveLeavesCount() const {
    return static_cast<int>(std::count_if(_leafList.begin(), _leafList.end(), [](const auto& leaf) {
        return leaf && leaf->Object()->ActiveSelf();
    }));
}

bool Tree::TryGet() {
    InteractableObject::TryGet();
    // Taps pass through it while the hand reaches for it.
    WorldLayers::SetLayer(*Object(), WorldLayers::IgnoreRaycast);
    return true;
}

void Tree::OnTakenHandler() {
    InteractableObject::OnTakenHandler();
    EnableActions(true);
    // A tree that is no longer listed is ignored there, so a second take does not count twice.
    if (TreesController* trees = TreesController::Instance())
        trees->DestroyTree(this);
}

// Only the behaviour that fits the present health is switched; the other keeps its flag. This is
// why HitFinished turns the swing off by itself at 0: from then on this method no longer reaches
// it.
void Tree::EnableActions(bool enabled) {
    if (_healthValue <= 0) {
        if (auto* throwing = GetComponent<TreeThrowingBehaviour>())
            throwing->SetIsActionAvailable(enabled);
    } else if (auto* hitting = GetComponent<TreeHittingBehaviour>()) {
        hitting->SetIsActionAvailable(enabled);
    }
}

void Tree::ReduceTreeHealth() {
    // The floor matters because HitFinished tests for exactly 0. With steps of 30 the health runs
    // 100, 70, 40, 10, 0 instead of ending at -20.
    _healthValue = std::max(0, _healthValue - _damageStepPercent);
}

void Tree::RemoveCrown() {
    Crown* crown = nullptr;
    for (Crown* c : Object()->GetComponentsInChildren<Crown>(true)) {
        crown = c;
        break;
    }
    if (!crown)
        return;
    crown->Object()->SetActive(false);
    if (engine::SceneObject* root = TransformExtensions::FindChildByRecursion(Object(), "Root")) {
        if (auto* collider = root->GetComponent<engine::Collider>())
            collider->SetEnabled(false);
    }
}

void Tree::ShowBlowingLeavesEffect() {
    engine::SceneObject* parent = _blowingLeavesTransform.Get();
    if (!_blowingLeavesTemplate || !parent)
        return;
    engine::SceneObject* leaves = engine::Instantiate(_blowingLeavesTemplate, parent);
    _blowingLeaves.Reset(leaves);
    if (auto* particles = leaves ? leaves->GetComponent<engine::ParticleSystem>() : nullptr)
        particles->Play();
}

void Tree::HideBlowingLeavesEffect(float time) {
    if (engine::SceneObject* leaves = _blowingLeaves.Get())
        engine::Destroy(leaves, time);
}

bool Tree::CheckCollisionAvailability(ICollisionTarget* target) {
    // The comparison is strict: a tree moving at exactly MIN_HURTING_SPEED hurts no one.
    return InteractableObject::CheckCollisionAvailability(target) && Speed() > MIN_HURTING_SPEED;
}

void Tree::ProcessCollisionActive(const engine::Contact& contact) {
    // A contact at exactly 3 is still too slow. It leaves no trace at all: no sound, no area hit
    // and no change of drag.
    if (ImpactSpeed(contact) <= MIN_IMPACT_SPEED)
        return;
    const ExplosionDamageInfo info = ContactExplosion(contact);
    engine::Audio::PlayAt("impact_wood", info.CenterPos);
    TitanLink::ApplyExplosionDamage(info);
    if (engine::Rigidbody* body = Rigidbody())
        body->SetAngularDrag(0.9f);
}

}  // namespace game
