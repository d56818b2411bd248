/*
 * Keeps a shark swimming a closed round of waypoints until someone reaches for it, then lets it
 * serve as a missile. StartSwimming runs Route, which awaits one SwimLeg after another; each leg
 * starts a turn and a move as routines of their own and waits out the move's time. The start of a
 * take ends all of them for good, the finished take offers the throw, and contacts then become
 * splashes with an area hit.
 */
#include "world/water/Shark.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/TitanLink.h"
#include "world/SceneObjectExtensions.h"
#include "world/TimedEffect.h"

namespace game {

void Shark::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_dustComplesTemplate", _dustComplesTemplate);
    f.Field("_damage", _damage);
    f.Field("_forceCoeff", _forceCoeff);
    f.Field("_swimmingCurve", _swimmingCurve);
    f.Field("_swimDuration", _swimDuration);
}

void Shark::StartSwimming(const std::vector<engine::Handle<engine::SceneObject>>& waypoints) {
    if (_swimmingStopped || !IsActiveAndEnabled())
        return;
    // Ends any earlier route first; two at once would pull the shark towards different points.
    StopSwimming();
    _swimmingRoutine = StartRoutine(Route(waypoints));
}

void Shark::StopSwimming() {
    // The route and its leg's move and turn all run on the shark.
    StopAllRoutines();
    _swimmingRoutine = {};
    _swimming = false;
}

// The list is taken by value because the routine lives on after StartSwimming has returned, when a
// reference to the caller's list could dangle.
engine::Routine Shark::Route(std::vector<engine::Handle<engine::SceneObject>> waypoints) {
    if (waypoints.empty())
        co_return;
    _swimming = true;
    // Where the shark was when the route began closes each round: with points A and B it swims A,
    // B, start, A and so on.
    const engine::Vec3 start = Object()->Position();
    while (true) {
        for (const auto& waypoint : waypoints) {
            if (const engine::SceneObject* point = waypoint.Get())
                co_await SwimLeg(point->Position());
        }
        co_await SwimLeg(start);
    }
}

engine::Routine Shark::SwimLeg(engine::Vec3 target) {
    engine::Handle<engine::SceneObject> self(Object());
    // The model faces along its local backward axis.
    const engine::Vec3 away = engine::math::SafeNormalize(Object()->Position() - target);
    // Turn and move are started, not awaited, so they run side by side; only the swim duration
    // holds up the next leg.
    StartRoutine(SceneObjectExtensions::RotateToAngle(self, engine::math::LookRotation(away), TURN_SECONDS,
                                                      {}, nullptr, TransformSpace::World));
    StartRoutine(SceneObjectExtensions::MoveToPoint(self, target, _swimDuration, _swimmingCurve, nullptr,
                                                    TransformSpace::World));
    // A leg always takes at least a frame, so a route of points that are gone cannot spin.
    if (_swimDuration > 0)
        co_await engine::WaitForSeconds(_swimDuration);
    else
        co_await engine::NextFrame();
}

void Shark::OnStartTakeHandler() {
    InteractableObject::OnStartTakeHandler();
    // Outlasts the stop itself: StartSwimming returns at once from now on, so no new route can
    // move a shark that is being taken or has been thrown.
    _swimmingStopped = true;
    StopSwimming();
}

void Shark::OnTakenHandler() {
    InteractableObject::OnTakenHandler();
    if (auto* throwing = GetComponent<SharkThrowingBehaviour>())
        throwing->SetIsActionAvailable(true);
}

bool Shark::CheckCollisionAvailability(ICollisionTarget* target) {
    // Strict, so a shark moving at exactly the limit hurts no one.
    return InteractableObject::CheckCollisionAvailability(target) && Speed() > MIN_HURTING_SPEED;
}

void Shark::ProcessCollisionActive(const engine::Contact& contact) {
    // Unlike the tree, there is no least landing speed here: each contact handled makes a splash,
    // a sound and an area hit.
    const ExplosionDamageInfo info = ContactExplosion(contact);
    if (engine::SceneObject* splash =
            TimedEffect::Play(_dustComplesTemplate, info.CenterPos, SPLASH_LIFETIME))
        _dustComplex.Reset(splash);
    engine::Audio::PlayAt("splash", info.CenterPos);
    TitanLink::ApplyExplosionDamage(info);
    // Damps the spin after the contact, so the shark stops rolling sooner.
    if (engine::Rigidbody* body = Rigidbody())
        body->SetAngularDrag(0.8f);
}

}  // namespace game
