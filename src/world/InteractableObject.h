#pragma once
// The base of everything the Titan can tap and take. By itself it is made kinematic at start, accepts
// every take, moves to the "Interactable" layer once taken, turns trigger contacts of damaging kinds into
// hits, and passes at most one physics contact per 0.2 s of real time to the kind's reaction.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "vocabulary/GameInterfaces.h"
#include "vocabulary/GameRecords.h"

namespace engine {
class Rigidbody;
class Collider;
struct Contact;
}  // namespace engine

namespace game {

class InteractableObject : public engine::Behaviour, public IInteractable {
    TITAN_CLASS(InteractableObject)
public:
    static constexpr float DESTROY_THRESHOLD = -10;
    static constexpr float MASS_THRESHOLD = 100;
    // Real seconds that must pass between two processed physics contacts.
    static constexpr double CONTACT_DEBOUNCE = 0.2;

    using engine::Component::GetComponent;

    void Fields(engine::FieldVisitor& f) override;

    float Mass() const { return _mass; }
    const engine::Vec3& MaximumAngularShake() const { return _maximumAngularShake; }
    float GroundBreakProjectorHeight() const { return _groundBreakProjectorHeight; }
    float ExplosionRadius() const { return _explosionRadius; }
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }
    int Health() const { return _healthValue; }
    void SetHealth(int health) { _healthValue = health; }
    double LastCollisionTime() const { return _lastCollisionTime; }
    // The rigid body on the same object, or null.
    engine::Rigidbody* Rigidbody() const;
    // The body's speed now (0 without a body).
    float Speed() const;
    // The speed the object hit with: contacts arrive after the solver has already slowed it.
    float ImpactSpeed(const engine::Contact& contact) const;

    // The area hit of an impact of this object: its own radius and crack height, `damage`, and a push of
    // its mass times `forceCoeff`.
    ExplosionDamageInfo ExplosionRecord(const engine::Vec3& center, const engine::Vec3& direction,
                                        float damage, float forceCoeff) const;
    // The same for a physics contact: centred on its first point, pointing from the other object to this.
    ExplosionDamageInfo ExplosionRecord(const engine::Contact& contact, float damage, float forceCoeff) const;

    // The throw every kind shares: the body is handed to physics with a push of `direction` times
    // THROW_FORCE and a spin about the vertical, both as accelerations.
    static constexpr float THROW_FORCE = 5000;
    void ReleaseThrown(const engine::Vec3& direction);

    // --- the kinds' hooks ---
    bool TryGet() override;
    void OnStartTakeHandler() override {}
    void OnTakenHandler() override;
    virtual void ProcessTriggerCollision(engine::Collider& other, IDamageSource& damageSource,
                                         ICollisionTarget* target);
    virtual bool CheckCollisionAvailability(ICollisionTarget* target);
    virtual void ProcessCollisionActive(const engine::Contact& contact) {}

protected:
    // Runs once, when the object first becomes active.
    virtual void StartUp();
    // Kinds that can leave the playing field (thrown far, flung by a blast, sunk) say true: they are
    // removed once they fall below DESTROY_THRESHOLD instead of falling for ever.
    virtual bool RemovedBelowKillHeight() const { return false; }

    void OnStart() override { StartUp(); }
    void OnLateUpdate() override;
    void OnContact(const engine::Contact& contact) override;
    void OnTriggerContact(engine::Collider& other) override;

    float _mass = 5;
    engine::Vec3 _maximumAngularShake{1, 1, 1};
    float _groundBreakProjectorHeight = 10;
    float _explosionRadius = 3;
    bool _isActive = false;
    int _healthValue = 0;
    double _lastCollisionTime = 0;
};

}  // namespace game
