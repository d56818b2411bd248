#pragma once
// The island a sand level stands on. It can never be taken: a tap on it is a hand slam at the tapped
// point, which raises a splash there (the slam's area hit is the hand strike's own).

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "vocabulary/GameInterfaces.h"
#include "vocabulary/SceneSingleton.h"
#include "world/InteractableObject.h"

namespace game {

class Island : public InteractableObject, public TitanActionFlags, public IDestroyable {
    TITAN_CLASS(Island)
public:
    static constexpr double SPLASH_LIFETIME = 3.0;

    void Fields(engine::FieldVisitor& f) override;

    TitanActionType GetAction() const override { return TitanActionType::HandHit; }
    bool TryGet() override { return false; }
    engine::Vec3 GetHitPosition(const engine::Vec3& worldPosition) override { return worldPosition; }
    void ApplyDestroy(const ApplyDestroyDamageInfo& info) override;

protected:
    void StartUp() override;

private:
    engine::TemplateRef _damageFXTemplate;
};

// The island's side of a swing: nothing (it is never held), but it is the hit source the island names.
class IslandHittingBehaviour : public engine::Behaviour, public TitanActionFlags, public IHitSource {
    TITAN_CLASS(IslandHittingBehaviour)
public:
    TitanActionType GetAction() const override { return TitanActionType::HandHit; }
    void Hit(InteractableObject*, IDestroyable*, const engine::Vec3&) override {}
    void HitFinished() override {}
    engine::SceneObject* HitTransform() const { return _hitTransform.Get(); }
    void SetHitTransform(engine::SceneObject* transform) { _hitTransform.Reset(transform); }

protected:
    void OnCreate() override;

private:
    engine::Handle<Island> _parent;
    engine::Handle<engine::SceneObject> _hitTransform;
};

// Makes the level's island from a template on request (no part of the game asks yet).
class IslandController : public SceneSingleton<IslandController> {
    TITAN_CLASS(IslandController)
public:
    void Fields(engine::FieldVisitor& f) override;
    void CreateIsland();
    Island* CurrentIsland() const { return _island.Get(); }

private:
    engine::TemplateRef _islandTemplate;
    engine::Handle<Island> _island;
};

}  // namespace game
