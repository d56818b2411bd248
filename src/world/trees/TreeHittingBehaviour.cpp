/*
 * Turns one swing of a held tree into its effects and hands over to the throw when the tree is
 * spent. Hit lowers the health, plays the leaf burst, hides a share of the leaves and sends the
 * area hit; HitFinished has to come after it, since it acts on the health that Hit has left. Both
 * reach the tree through a handle set at creation and do nothing without it.
 */
#include "world/trees/TreeHittingBehaviour.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "flow/HapticController.h"
#include "vocabulary/TitanLink.h"
#include "world/RandomUtil.h"
#include "world/TimedEffect.h"
#include "world/trees/Tree.h"
#include "world/trees/TreeParts.h"
#include "world/trees/TreeThrowingBehaviour.h"

namespace game {

void TreeHittingBehaviour::Fields(engine::FieldVisitor& f) {
    f.Field("_groundBreakProjectorHeight", _groundBreakProjectorHeight);
    f.Field("_explosionRadius", _explosionRadius);
    f.Field("_forceCoeff", _forceCoeff);
}

void TreeHittingBehaviour::OnCreate() {
    _parent.Reset(GetComponent<Tree>());
}

void TreeHittingBehaviour::OnStart() {
    // Every component's creation has run by now, so this is the tree's own starting health whatever the
    // order of the components.
    if (const Tree* tree = _parent.Get())
        _health = tree->Health();
}

void TreeHittingBehaviour::Hit(InteractableObject* io, IDestroyable* destroyable,
                               const engine::Vec3& position) {
    Tree* tree = _parent.Get();
    if (!tree)
        return;
    // This is the health at the start, not the present one: a tree that began at 0 is never
    // lowered, and for the others ReduceTreeHealth stops at 0 itself.
    if (_health > 0)
        tree->ReduceTreeHealth();
    const engine::Vec3 burstAt = Object()->Position() + engine::Vec3(0, 0, 8);
    tree->SetLeafExplosion(
        TimedEffect::Play(tree->LeafExplosionTemplate(), burstAt, Tree::LEAF_BURST_LIFETIME));
    engine::Audio::PlayAt("leaves", burstAt);
    StripLeaves(*tree);

    ExplosionDamageInfo info =
        tree->ExplosionRecord(position, engine::math::kUp, tree->BaseDamage(), _forceCoeff);
    // The record comes filled from the tree, so the swing's own radius and ground break value are
    // written over it afterwards.
    info.Radius = _explosionRadius;
    info.GroundBreakParam = _groundBreakProjectorHeight;
    TitanLink::ApplyExplosionDamage(info);
}

void TreeHittingBehaviour::StripLeaves(Tree& tree) {
    // Only a tree heavier than the threshold shakes the camera and the device; the leaves go
    // either way.
    if (tree.Mass() > InteractableObject::MASS_THRESHOLD) {
        TitanLink::InduceStressToCamera(tree.MaximumAngularShake());
        HapticController::Play(engine::HapticStyle::MediumImpact);
    }
    const auto& leaves = tree.LeafList();
    const int count = static_cast<int>(leaves.size());
    // Holds the indices the draw must not return: leaves gone or hidden before this swing, then
    // each one hidden by it. Without it a draw could land on a hidden leaf and strip fewer than
    // intended.
    std::vector<int> excluded;
    for (int i = 0; i < count; ++i) {
        const Leaf* leaf = leaves[static_cast<size_t>(i)].Get();
        if (!leaf || !leaf->Object()->ActiveSelf())
            excluded.push_back(i);
    }
    // A real share: 7 leaves at 50 % strip 4, then the last 3.
    const int share = static_cast<int>(std::ceil(count * tree.DamageStepPercent() / 100.0));
    // The share is taken from all the leaves, not from those left, so it is capped by what still
    // shows. With 5 leaves at 30 % the share is 2, and the swings strip 2, 2, 1 and then 0.
    const int n = std::min(share, count - static_cast<int>(excluded.size()));
    for (int i = 0; i < n; ++i) {
        const int index = RandomUtil::GetRandomIntValue(0, count, &excluded);
        if (Leaf* leaf = leaves[static_cast<size_t>(index)].Get())
            leaf->Object()->SetActive(false);
        excluded.push_back(index);
    }
}

void TreeHittingBehaviour::HitFinished() {
    Tree* tree = _parent.Get();
    // A swing that leaves some health ends here, and the tree stays a club.
    if (!tree || tree->Health() != 0)
        return;
    tree->RemoveCrown();
    SetIsActionAvailable(false);
    if (auto* throwing = GetComponent<TreeThrowingBehaviour>())
        throwing->SetIsActionAvailable(true);
}

}  // namespace game
