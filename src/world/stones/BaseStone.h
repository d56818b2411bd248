#pragma once
// The base of every stone: taken, it becomes live and throwable; a hard landing raises dust and hits the
// area around it; every processed landing ends at rest on "Static". Flights slower than
// MIN_HURTING_SPEED hurt no one, and a human it hits pushes it back.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "vocabulary/GameInterfaces.h"
#include "world/DamagingObject.h"

namespace game {

class BaseStone : public DamagingObject {
    TITAN_CLASS(BaseStone)
public:
    // Landings slower than this make no area hit; flights slower than MIN_HURTING_SPEED hurt no one.
    static constexpr float MIN_IMPACT_SPEED = 5;
    static constexpr float MIN_HURTING_SPEED = 10;
    static constexpr float REST_SPEED = 0.1f;

    BaseStone() : DamagingObject(10) {}
    void Fields(engine::FieldVisitor& f) override;

    void OnTakenHandler() override;
    bool CheckCollisionAvailability(ICollisionTarget* target) override;
    void ProcessTriggerCollision(engine::Collider& other, IDamageSource& damageSource,
                                 ICollisionTarget* target) override;
    void ProcessCollisionActive(const engine::Contact& contact) override;
    int RestChecksStarted() const { return _restChecks; }

protected:
    bool RemovedBelowKillHeight() const override { return true; }
    void MakeDust();
    // The area hit of a landing, with its sound.
    void AreaHit(const engine::Contact& contact, float soundVolume = 1);
    void StartRestCheck();

    engine::TemplateRef _dustComplesTemplate;
    engine::Handle<engine::SceneObject> _dustComplex;

private:
    engine::Routine RestCheck();
    int _restChecks = 0;
};

}  // namespace game
