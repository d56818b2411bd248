#pragma once
// A shark circles a sand level's sea along the shared waypoints of the SharksController. The Titan can
// snatch it out of the water: the hand's arrival stops its swimming for good, and thrown it makes an
// area hit with a splash every time it strikes something, for as long as it lies in the level.

#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "vocabulary/GameInterfaces.h"
#include "world/DamagingObject.h"
#include "world/ThrowReleaseBehaviour.h"

namespace game {

class Shark : public DamagingObject {
    TITAN_CLASS(Shark)
public:
    static constexpr float MIN_HURTING_SPEED = 10;
    static constexpr float TURN_SECONDS = 2;
    static constexpr double SPLASH_LIFETIME = 2.0;

    Shark() : DamagingObject(30) {}
    void Fields(engine::FieldVisitor& f) override;

    // Sets off round the waypoints, back to where it started, and round again, for ever; never once the
    // Titan has reached for it.
    void StartSwimming(const std::vector<engine::Handle<engine::SceneObject>>& waypoints);
    void StopSwimming();
    bool IsSwimming() const { return _swimming; }
    bool IsSwimmingStopped() const { return _swimmingStopped; }
    float SwimDuration() const { return _swimDuration; }

    void OnStartTakeHandler() override;
    void OnTakenHandler() override;
    bool CheckCollisionAvailability(ICollisionTarget* target) override;
    void ProcessCollisionActive(const engine::Contact& contact) override;

protected:
    bool RemovedBelowKillHeight() const override { return true; }

private:
    engine::Routine Route(std::vector<engine::Handle<engine::SceneObject>> waypoints);
    engine::Routine SwimLeg(engine::Vec3 target);

    engine::TemplateRef _dustComplesTemplate;
    engine::Curve _swimmingCurve;
    float _swimDuration = 5;
    engine::Handle<engine::SceneObject> _dustComplex;
    engine::RoutineHandle _swimmingRoutine;
    bool _swimming = false;
    bool _swimmingStopped = false;
};

// The throw of a shark snatched from the sea.
class SharkThrowingBehaviour final : public ThrowReleaseBehaviour<Shark, TitanActionType::SharkThrow> {
    TITAN_CLASS(SharkThrowingBehaviour)
};

}  // namespace game
