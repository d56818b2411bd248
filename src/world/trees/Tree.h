#pragma once
// A tree is a club before it is a missile. Uprooting it (the take) counts it as destroyed; while it has
// percentage health each swing strips leaves and makes a wide area hit; at 0 its crown comes off and
// the bare trunk is thrown, hitting on every contact faster than MIN_IMPACT_SPEED as long as it lies in
// the level.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"
#include "world/DamagingObject.h"

namespace game {

class Leaf;

class Tree : public DamagingObject {
    TITAN_CLASS(Tree)
public:
    // A thrown trunk landing slower than this makes no area hit; slower than MIN_HURTING_SPEED it hurts no
    // one it passes.
    static constexpr float MIN_IMPACT_SPEED = 3;
    static constexpr float MIN_HURTING_SPEED = 0.1f;
    static constexpr double LEAF_BURST_LIFETIME = 2.0;

    Tree() : DamagingObject(10) {}
    void Fields(engine::FieldVisitor& f) override;

    int DamageStepPercent() const { return _damageStepPercent; }
    const engine::TemplateRef& LeafExplosionTemplate() const { return _leafExplosionTemplate; }
    void SetLeafExplosion(engine::SceneObject* burst);
    const std::vector<engine::Handle<Leaf>>& LeafList() const { return _leafList; }
    int ActiveLeavesCount() const;

    bool TryGet() override;
    void OnTakenHandler() override;
    bool CheckCollisionAvailability(ICollisionTarget* target) override;
    void ProcessCollisionActive(const engine::Contact& contact) override;

    // With health left the swing is offered, else the throw.
    void EnableActions(bool enabled);
    // Lowers the percentage health by one step, not below 0.
    void ReduceTreeHealth();
    // The crown's object goes and the trunk's "Root" collider is switched off (a tree without a crown keeps
    // its look).
    void RemoveCrown();
    // Left for the object's data to bind (animation events): leaves blowing from `_blowingLeavesTransform`,
    // and their end `time` seconds later.
    void ShowBlowingLeavesEffect();
    void HideBlowingLeavesEffect(float time);

protected:
    void OnCreate() override;
    bool RemovedBelowKillHeight() const override { return true; }

private:
    int _damageStepPercent = 50;
    engine::TemplateRef _leafExplosionTemplate;
    int _health = 100;
    engine::Handle<engine::SceneObject> _leafExplosion;
    std::vector<engine::Handle<Leaf>> _leafList;
    engine::TemplateRef _blowingLeavesTemplate;
    engine::Handle<engine::SceneObject> _blowingLeavesTransform;
    engine::Handle<engine::SceneObject> _blowingLeaves;
};

}  // namespace game
