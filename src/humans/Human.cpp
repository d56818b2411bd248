/*
 * Drives one human through walking, being grabbed, being knocked over and dying. While it walks,
 * the agent and the animator are in charge and the ragdoll is kinematic; when limp, the bodies are
 * free and both of the others are off. Wandering and errands are separate routines that steer the
 * same agent, so an errand stops the wandering first. A hit makes the body limp and arms a watch
 * on the trigger that later clears the damage flags. Deaths, by damage or by a fall, go through
 * CountAsKilled, which relies on the population list to count each human once.
 */
#include "humans/Human.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "humans/EnemyController.h"
#include "humans/HumanBullet.h"
#include "humans/HumanColor.h"
#include "humans/HumanTrigger.h"
#include "humans/HumansController.h"
#include "titan/TitanController.h"
#include "titan/TitanHands.h"
#include "world/TransformExtensions.h"
#include "world/buildings/BuildingsController.h"
#include "world/buildings/TowerBuilding.h"

namespace game {

engine::StaticEvent<> Human::OnHumanTaken;
engine::StaticEvent<> Human::OnHumanThrown;
// Another name for the same event, not a second one: raising either reaches the subscribers of
// both.
engine::StaticEvent<InteractableObjectDamageble*>& Human::OnArmoryHumanReached =
    BuildingEvents::OnArmoryHumanReached;
engine::StaticEvent<Human*> Human::OnSpearReloadHumanReached;

void Human::Fields(engine::FieldVisitor& f) {
    InteractableObjectDamageble::Fields(f);
    f.Field("_hipsTransform", _hipsTransform);
    f.Field("_characterTransform", _characterTransform);
    f.Field("_humanAnimator", _humanAnimator);
    f.Field("_eyesAnimator", _eyesAnimator);
    f.Field("_baseDamage", _baseDamage);
    f.Rule("_baseDamage", engine::FieldRule::AtLeast(0));
    f.Field("_humanType", _humanType);
}

void Human::StartUp() {
    InteractableObjectDamageble::StartUp();
    _humanTrigger.Reset(Object()->GetComponentInChildren<HumanTrigger>(true));
    _humanBullet.Reset(Object()->GetComponentInChildren<HumanBullet>(true));
    if (HumanBullet* bullet = _humanBullet.Get())
        bullet->Object()->SetActive(false);
}

// Can run before StartUp, so it looks up the trigger and the bullet itself if they are not set.
// Without an EnemyController the base damage and health stay unscaled.
void Human::Initialize() {
    // The population calls this right after making the human, before its first frame.
    if (!_humanTrigger)
        _humanTrigger.Reset(Object()->GetComponentInChildren<HumanTrigger>(true));
    if (!_humanBullet)
        _humanBullet.Reset(Object()->GetComponentInChildren<HumanBullet>(true));
    _humanHips.Reset(TransformExtensions::FindChildByRecursion(Object(), "Hips"));
    _navMeshAgent.Reset(GetComponent<engine::NavMeshAgent>());
    float hp = _baseHp;
    _fullDamage = _baseDamage;
    if (const EnemyController* enemies = EnemyController::Instance()) {
        _fullDamage = enemies->GetDamage(_humanType, _baseDamage);
        hp = enemies->GetHealth(_humanType, _baseHp);
    }
    _isIgnoreDamage = false;
    // The whole-number value drops the fraction while the remaining health keeps it: 12.7 gives 12
    // here and 12.7 below.
    _healthValue = static_cast<int>(hp);
    _remainHp = hp;
    // Has to come before the physics are switched off, because that call puts the bones back into
    // the pose recorded here.
    RecordRestPose();
    EnableHumanPhysics(false);
    // Walking, it is hit through its trigger alone, as after every stand-up; the ragdoll's colliders wait
    // for it to go limp (its own ragdoll set-up only reaches the colliders below the hips).
    EnableHumanColliders(false);
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) {
        agent->SetEnabled(true);
        agent->Warp(Object()->Position());
    }
    StartHumanMoving();
}

void Human::RecordRestPose() {
    _restPose.clear();
    for (engine::Rigidbody* body : Object()->GetComponentsInChildren<engine::Rigidbody>(true)) {
        // The root's position is the human's place in the level. If it were recorded, restoring
        // the pose would throw the human back to where it was made.
        if (body->Object() == Object())
            continue;
        _restPose.push_back({engine::Handle<engine::SceneObject>(body->Object()),
                             body->Object()->LocalPosition(), body->Object()->LocalRotation()});
    }
}

void Human::RestoreRestPose() {
    for (const RestPose& pose : _restPose) {
        if (engine::SceneObject* bone = pose.bone.Get()) {
            bone->SetLocalPosition(pose.position);
            bone->SetLocalRotation(pose.rotation);
        }
    }
}

bool Human::IsNavMeshAgentEnabled() const {
    const engine::NavMeshAgent* agent = _navMeshAgent.Get();
    return agent && agent->Enabled();
}

bool Human::IsAnimatorEnabled() const {
    const engine::anim::Animator* animator = _humanAnimator.Get();
    return animator && animator->Enabled();
}

void Human::EnableAgent(bool on) {
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent)
        return;
    agent->SetEnabled(on);
    // A body thrown or knocked off the walkable ground stands up where it lay; an agent there could never
    // walk again, and a human stuck out of reach would hold back the win for good. It steps back onto the
    // nearest walkable point instead.
    // One that rose high above it (stood up at the top of a flight) steps down to the ground below.
    if (on && agent->IsActiveAndEnabled() && !agent->IsOnNavMesh() && Object()) {
        const engine::Vec3 at = Object()->Position();
        // The first search is around the body itself; the second is around the same x and z at
        // height 0, for a body too far up for the first to reach the ground. If both fail, the
        // agent stays where it is.
        engine::NavMeshHit hit = engine::NavMesh::SamplePosition(at, POSITION_RADIUS);
        if (!hit.hit)
            hit = engine::NavMesh::SamplePosition({at.x, 0, at.z}, POSITION_RADIUS);
        if (hit.hit)
            agent->Warp(hit.position);
    }
}

// ---- wandering and walks ----

void Human::StartHumanMoving() {
    // Stopping the old routine first keeps a second call from leaving two wander loops on one
    // agent.
    _moveRoutine.Stop();
    if (engine::anim::Animator* animator = _humanAnimator.Get()) {
        animator->SetEnabled(true);
        animator->SetBool("IsMoving", true);
        animator->SetBool("IsAlive", true);
        animator->SetFloat("MoveSpeed", 1);
    }
    EnableAgent(true);
    if (IsActiveAndEnabled())
        _moveRoutine = StartRoutine(WanderRoutine());
}

// Ends the wander loop alone; a walk started by MoveHumanToPoint is a routine of its own and goes
// on.
void Human::StopHumanMoving() {
    _moveRoutine.Stop();
}

engine::Routine Human::WanderRoutine() {
    // A human that wanders again is up and can be grabbed again, since TryGet refuses a damaged
    // one.
    _isDamaged = false;
    for (;;) {
        engine::NavMeshAgent* agent = _navMeshAgent.Get();
        if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh() &&
            agent->RemainingDistance() <= STOP_DISTANCE) {
            // Targets are drawn around the world's origin and not around the human, so wandering
            // does not drift away from the level over time.
            agent->SetDestination(RandomNavPoint(engine::Vec3(0), POSITION_RADIUS, agent->areaMask));
        }
        co_await engine::NextFrame();
    }
}

// Makes up to 100 draws and returns the first walkable point at least MIN_WANDER_DISTANCE from the
// centre. If none is far enough, the answer is that of the last draw: a point closer in, or the
// centre itself.
engine::Vec3 Human::RandomNavPoint(const engine::Vec3& center, float radius, int areaMask) {
    engine::Random& random = engine::Engine::Current().GetRandom();
    engine::Vec3 last = center;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const engine::Vec3 p = center + random.InsideUnitSphere() * radius;
        const engine::NavMeshHit hit = engine::NavMesh::SamplePosition(p, radius, areaMask);
        // A draw with no mesh near it leaves the centre as its answer.
        last = hit.hit ? hit.position : center;
        if (hit.hit && glm::distance(hit.position, center) >= MIN_WANDER_DISTANCE)
            return hit.position;
    }
    return last;
}

engine::Vec3 Human::GetRandomPointToMove() {
    return RandomNavPoint(engine::Vec3(0), POSITION_RADIUS, engine::NavAreas::kAllAreas);
}

// An inactive human neither walks nor runs the action. Only an errand's handle is kept, so that
// the next errand can stop it.
void Human::MoveHumanToPoint(engine::Vec3 point, std::function<void()> action, bool asErrand) {
    if (!IsActiveAndEnabled())
        return;
    engine::RoutineHandle walk = StartRoutine(WalkRoutine(point, std::move(action)));
    if (asErrand)
        _moveAttackRoutine = walk;
}

engine::Routine Human::WalkRoutine(engine::Vec3 point, std::function<void()> action) {
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    // A human without an agent or off the walkable ground gives up at once, and the action is not
    // called.
    if (!agent || !agent->IsOnNavMesh())
        co_return;
    if (agent->IsActiveAndEnabled())
        agent->SetDestination(point);
    for (;;) {
        co_await engine::NextFrame();
        // Fetched again after each wait, as the agent can be gone by the next frame.
        agent = _navMeshAgent.Get();
        if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh() &&
            glm::distance(Object()->Position(), point) <= STOP_DISTANCE) {
            if (action)
                action();
            // The action may have destroyed this human, so the routine ends without touching it
            // again.
            co_return;
        }
    }
}

void Human::MoveHumanForArmament(engine::Vec3 armoryPoint) {
    // The wander loop would give the shared agent a new target on reaching the first one, so it
    // stops before the errand begins.
    StopHumanMoving();
    _moveAttackRoutine.Stop();
    MoveHumanToPoint(
        armoryPoint,
        [this] {
            const BuildingsController* buildings = BuildingsController::Instance();
            // The armory can fall while the human is on its way; it then goes back to wandering
            // and is not used up.
            if (!buildings || !buildings->GetArmoryBuilding()) {
                StartHumanMoving();
                return;
            }
            // Raised before the destroy call, so that listeners still get a whole human.
            OnArmoryHumanReached.Raise(this);
            engine::Destroy(Object());
        },
        true);
}

void Human::MoveHumanToSpearReload(engine::Vec3 point) {
    StopHumanMoving();
    _moveAttackRoutine.Stop();
    MoveHumanToPoint(
        point,
        [this] {
            OnSpearReloadHumanReached.Raise(this);
            engine::Destroy(Object());
        },
        true);
}

// Lets the body go limp: the ragdoll takes over and the agent no longer steers the root. An errand
// is not stopped here, but it cannot arrive while the agent is off, because its walk checks that
// each frame.
void Human::StopHumanAction() {
    StopHumanMoving();
    EnableHumanPhysics(true);
    EnableAgent(false);
}

// ---- body ----

std::vector<engine::Rigidbody*> Human::RagdollBodies() const {
    // The descendants' bodies only: a body on the root itself stays as the object model leaves it.
    std::vector<engine::Rigidbody*> bodies = Object()->GetComponentsInChildren<engine::Rigidbody>(true);
    std::erase_if(bodies, [&](const engine::Rigidbody* b) { return b->Object() == Object(); });
    return bodies;
}

// Physics and animator are switched against each other, since both would move the same bones. On
// the way back the bodies become kinematic first, so the simulation no longer pulls at the bones
// when the rest pose is restored.
void Human::EnableHumanPhysics(bool on) {
    for (engine::Rigidbody* body : RagdollBodies())
        body->SetKinematic(!on);
    if (!on)
        RestoreRestPose();
    if (engine::anim::Animator* animator = _humanAnimator.Get())
        animator->SetEnabled(!on);
}

// Touches the solid colliders only; EnableHumanTriggers handles the others, so the two can be
// switched independently.
void Human::EnableHumanColliders(bool state) {
    for (engine::Collider* collider : Object()->GetComponentsInChildren<engine::Collider>(true)) {
        if (!collider->IsTrigger())
            collider->SetEnabled(state);
    }
}

void Human::EnableHumanTriggers(bool state) {
    for (engine::Collider* collider : Object()->GetComponentsInChildren<engine::Collider>(true)) {
        if (collider->IsTrigger())
            collider->SetEnabled(state);
    }
}

void Human::AddForceToHuman(const engine::Vec3& force, engine::ForceMode mode) {
    OnHumanThrown.Raise();
    // Each body gets the full force, so the total push grows with the number of ragdoll parts.
    for (engine::Rigidbody* body : RagdollBodies())
        body->AddForce(force, mode);
}

void Human::AddOppositeForceFromHuman(engine::Rigidbody* rb) {
    if (!rb)
        return;
    const engine::Vec3 back = -engine::math::SafeNormalize(rb->Velocity());
    // For a moving body the push depends on the human's mass and not on the body's speed.
    rb->AddForce(back * _mass, engine::ForceMode::Impulse);
}

void Human::FixPosition(TitanHands* hands) {
    // The hand's holding point is chosen by the class name, so a derived class can be held at
    // another place.
    engine::SceneObject* take = hands ? hands->GetTakeObjectTransformByType(ClassName()) : nullptr;
    engine::SceneObject* head = TransformExtensions::FindChildByRecursion(Object(), "Head");
    engine::Rigidbody* headBody = head ? head->GetComponent<engine::Rigidbody>() : nullptr;
    if (!headBody)
        return;
    if (engine::FixedJoint* joint = take ? take->GetComponent<engine::FixedJoint>() : nullptr) {
        joint->SetConnectedBody(headBody);
        return;
    }
    // A hand without a joint of its own holds the head still where the hand is: the head follows the
    // hand as a kinematic body, and the rest of the ragdoll hangs from it by its joints.
    headBody->SetKinematic(true);
    // Remembered so that ReleaseFromHand can free the head again. In the joint case above this
    // handle is not set, and ReleaseFromHand leaves the joint as it is.
    _heldHead.Reset(headBody);
    if (take && Object()->Parent() == take)
        Object()->SetLocalPosition(-head->LocalPosition());
}

void Human::ReleaseFromHand() {
    if (engine::Rigidbody* head = _heldHead.Get())
        head->SetKinematic(false);
    _heldHead.Reset();
}

// ---- object model ----

bool Human::TryGet() {
    // The dead cannot be grabbed, nor can one that is still knocked over; the latter becomes
    // available when its stand-up watch or a new wander routine clears the flag.
    if (_remainHp <= 0 || _isDamaged)
        return false;
    return InteractableObjectDamageble::TryGet();
}

void Human::OnStartTakeHandler() {
    if (HumanBullet* bullet = _humanBullet.Get())
        bullet->Object()->SetActive(true);
    StopHumanAction();
    EnableHumanTriggers(false);
    EnableHumanColliders(false);
    // StopHumanAction has just made the body limp; this makes it kinematic again and puts the
    // bones into the rest pose, ready to be lifted.
    EnableHumanPhysics(false);
    // Switching the physics off turned the animator on, which would move the bones out of the
    // restored pose.
    if (engine::anim::Animator* animator = _humanAnimator.Get())
        animator->SetEnabled(false);
    EnableAgent(false);
    Object()->SetRotation(engine::math::Identity());
}

void Human::OnTakenHandler() {
    InteractableObjectDamageble::OnTakenHandler();
    // Without this the human could stand up while it is in the hand.
    if (HumanTrigger* trigger = _humanTrigger.Get())
        trigger->StopStandUpWatch();
    StopHumanAction();
    EnableHumanColliders(true);
    // Being held opens up throwing and eating; the other actions keep their state.
    for (ITitanAction* action : Object()->GetComponents<ITitanAction>()) {
        if (action->GetAction() == TitanActionType::HumanThrow ||
            action->GetAction() == TitanActionType::HumanEat)
            action->SetIsActionAvailable(true);
    }
    if (engine::anim::Animator* eyes = _eyesAnimator.Get())
        eyes->SetTrigger("Grab");
    // Has to follow StopHumanAction, which frees all the ragdoll bodies and would undo the
    // kinematic head that FixPosition may set.
    if (TitanController* titan = TitanController::Instance())
        FixPosition(titan->GetTitanHands());
    // A taken archer no longer holds its tower place.
    if (const BuildingsController* buildings = BuildingsController::Instance()) {
        for (TowerBuilding* tower : buildings->GetTowerBuildings())
            tower->TryRemoveHuman(this);
    }
    OnHumanTaken.Raise();
}

void Human::ApplyCollision(const CollisionInfo& info) {
    _isDamaged = true;
    EnableHumanColliders(true);
    // The body must be limp before the explosion below, because forces do not move kinematic
    // bodies.
    StopHumanAction();
    HumanTrigger* trigger = _humanTrigger.Get();
    // Without an active trigger the human still falls over, but it takes neither the push nor the
    // damage.
    if (trigger && trigger->IsActiveAndEnabled()) {
        trigger->StopStandUpWatch();
        for (engine::Rigidbody* body : RagdollBodies())
            body->AddExplosionForce(info.Force, info.ContactPoint, info.Radius, 12, engine::ForceMode::Force);
        ApplyDamage(info.Damage);
    }
    if (const BuildingsController* buildings = BuildingsController::Instance()) {
        for (TowerBuilding* tower : buildings->GetTowerBuildings())
            tower->TryRemoveHuman(this);
    }
}

void Human::ApplyDamage(float damage) {
    InteractableObjectDamageble::ApplyDamage(damage);
    if (HumanTrigger* trigger = _humanTrigger.Get()) {
        // The watch can fire after this human is gone, so the callback holds a handle and checks
        // it instead of keeping a bare pointer.
        engine::Handle<Human> self(this);
        trigger->ArmStandUpWatch([self] {
            if (Human* human = self.Get()) {
                human->_isIgnoreCollisions = false;
                human->_isDamaged = false;
            }
        });
    }
}

bool Human::CountAsKilled() {
    HumansController* population = HumansController::Instance();
    // Removal from the list succeeds once per human, so a repeated call does not raise the count
    // again.
    if (!population || !population->RemoveHumanFromList(this))
        return false;
    population->SetKilledHumansCount(population->KilledHumansCount() + 1);
    return true;
}

void Human::ApplyFatalDamage() {
    if (engine::anim::Animator* eyes = _eyesAnimator.Get())
        eyes->SetTrigger("ForceIdle");
    if (HumanColor* color = GetComponent<HumanColor>())
        color->SetCorpseColor();
    CountAsKilled();
    if (HumanTrigger* trigger = _humanTrigger.Get())
        trigger->StopStandUpWatch();
    EnableHumanPhysics(true);
    // Comes before EyesOff is started, which it would otherwise stop as well. It also ends the
    // wandering and any errand, so a dead human does not arrive anywhere.
    StopAllRoutines();
    _isIgnoreDamage = true;
    if (IsActiveAndEnabled())
        StartRoutine(EyesOff());
}

engine::Routine Human::EyesOff() {
    // The short wait gives the eyes' animator time to act on the idle trigger before it is
    // switched off.
    co_await engine::WaitForSeconds(0.1);
    if (engine::anim::Animator* eyes = _eyesAnimator.Get())
        eyes->SetEnabled(false);
}

void Human::OnDestroy() {
    // Handles between the parts of one human would otherwise keep the destroyed body alive in a cycle.
    _humanTrigger.Reset();
    _humanBullet.Reset();
    _navMeshAgent.Reset();
    _heldHead.Reset();
    _restPose.clear();
    InteractableObjectDamageble::OnDestroy();
}

void Human::OnUpdate() {
    engine::SceneObject* hips = _humanHips.Get();
    // The hips are watched because a limp body falls by its bones while the root can stay behind.
    // This runs every frame below the threshold, which is harmless as CountAsKilled counts a human
    // only once.
    if (hips && hips->Position().y < DESTROY_THRESHOLD)
        CountAsKilled();
}

}  // namespace game
