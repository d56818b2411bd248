/*
 * Carries out the two ways a held human leaves the Titan's hand, both ending in an acceleration
 * push on the human. Each behaviour finds its sibling Human once in OnCreate and does nothing
 * while that handle is empty. Throwing touches no population list here, whereas eating also
 * delists the human and counts a kill.
 */
#include "humans/HumanActions.h"

#include "engine/core/SceneObject.h"
#include "humans/Human.h"
#include "humans/HumansController.h"
#include "titan/TitanController.h"
#include "vocabulary/GameScreenEvents.h"

namespace game {

void HumanThrowingBehaviour::OnCreate() {
    _parent.Reset(GetComponent<Human>());
}

void HumanThrowingBehaviour::Throw(const engine::Vec3& directionVector) {
    Human* human = _parent.Get();
    if (!human)
        return;
    human->ReleaseFromHand();
    human->AddForceToHuman(directionVector * THROW_FORCE, engine::ForceMode::Acceleration);
    if (TitanController* titan = TitanController::Instance())
        titan->SetTakenObject(nullptr);
}

void HumanEatingBehaviour::OnCreate() {
    _parent.Reset(GetComponent<Human>());
    _throwable.Reset(GetComponent<HumanThrowingBehaviour>());
}

void HumanEatingBehaviour::OnEnable() {
    // The event says nothing about who was eaten, so this human's throw is switched off whichever
    // one it was.
    _eaten = GameScreenEvents::OnHumanEaten.Subscribe([this] {
        if (HumanThrowingBehaviour* throwing = _throwable.Get())
            throwing->SetIsActionAvailable(false);
    });
}

void HumanEatingBehaviour::OnDisable() {
    _eaten = {};
}

void HumanEatingBehaviour::Eat() {
    Human* human = _parent.Get();
    if (!human)
        return;
    human->StopHumanAction();
    if (TitanController* titan = TitanController::Instance())
        titan->SetTakenObject(nullptr);
    human->ReleaseFromHand();
    human->Object()->SetParent(nullptr, true);
    human->AddForceToHuman(engine::Vec3(0, 0, -1) * EAT_FORCE, engine::ForceMode::Acceleration);
    if (HumansController* population = HumansController::Instance()) {
        // The count rises only when the removal succeeds, so eating an already delisted human adds
        // nothing.
        if (population->RemoveHumanFromList(human))
            population->SetKilledHumansCount(population->KilledHumansCount() + 1);
    }
}

}  // namespace game
