#pragma once
// The swing of a held tree that still has its crown: each one costs the tree a step of its percentage
// health and that share of its leaves, shows the leaf burst and hits a wide area where it lands; the
// swing that ends at 0 takes the crown off and offers the throw instead.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"

namespace game {

class Tree;

class TreeHittingBehaviour : public engine::Behaviour, public TitanActionFlags, public IHitSource {
    TITAN_CLASS(TreeHittingBehaviour)
public:
    TreeHittingBehaviour() { _isActionAvailable = false; }
    void Fields(engine::FieldVisitor& f) override;

    TitanActionType GetAction() const override { return TitanActionType::TreeHit; }
    void Hit(InteractableObject* io, IDestroyable* destroyable, const engine::Vec3& position) override;
    void HitFinished() override;

    // The tree's health as it was when the behaviour started.
    int StartHealth() const { return _health; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void StripLeaves(Tree& tree);

    float _groundBreakProjectorHeight = 10;
    float _explosionRadius = 8;
    float _forceCoeff = 0.25f;
    engine::Handle<Tree> _parent;
    int _health = 0;
};

}  // namespace game
