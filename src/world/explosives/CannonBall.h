#pragma once
// A cannon ball: made at the muzzle, launched a frame later, it blows up on its first processed contact
// with anything but the cannon that fired it, raising dust, and is gone at once.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"
#include "world/DamagingObject.h"

namespace game {

class Cannon;

class CannonBall : public DamagingObject {
    TITAN_CLASS(CannonBall)
public:
    static constexpr float SHOT_FORCE = 6000;
    static constexpr double DUST_LIFETIME = 2.0;

    CannonBall() : DamagingObject(20) {}
    void Fields(engine::FieldVisitor& f) override;

    // Its force is `force` times SHOT_FORCE, as an acceleration; it goes live.
    void Shoot(const engine::Vec3& force);
    void SetFiredBy(Cannon* cannon);
    const Cannon* FiredBy() const;
    bool HasExploded() const { return _exploded; }

    void ProcessCollisionActive(const engine::Contact& contact) override;

protected:
    void OnContact(const engine::Contact& contact) override;
    bool RemovedBelowKillHeight() const override { return true; }

private:
    engine::TemplateRef _dustComplesTemplate;
    engine::Handle<engine::SceneObject> _dustComplex;
    engine::Handle<Cannon> _firedBy;
    bool _exploded = false;
};

}  // namespace game
