/*
 * Runs the eating sequence on a press: marks the Titan busy, plays the Eat animation, waits, lets
 * the held object's first available action decide whether it is eaten, then empties the hand and
 * clears the busy mark. Two events share the name OnHumanEaten: the game screen's starts the
 * sequence, this class's own reports the result.
 */
#include "titan/TitanAdditionalBehaviour.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "titan/CameraController.h"
#include "titan/TitanController.h"
#include "vocabulary/GameScreenEvents.h"
#include "world/InteractableObject.h"

namespace game {

engine::StaticEvent<InteractableObject*> TitanAdditionalBehaviour::OnHumanEaten;

void TitanAdditionalBehaviour::Fields(engine::FieldVisitor& f) {
    f.Field("_titanController", _titanController);
}

void TitanAdditionalBehaviour::OnEnable() {
    _eatPressed = GameScreenEvents::OnHumanEaten.Subscribe([this] { GameScreen_OnHumanEaten(); });
}

void TitanAdditionalBehaviour::OnDisable() {
    _eatPressed.Disconnect();
}

void TitanAdditionalBehaviour::GameScreen_OnHumanEaten() {
    TitanController* titan = _titanController.Get();
    if (!titan)
        return;
    titan->SetIsBusy(true);
    titan->StartRoutine(Eat());
}

engine::Routine TitanAdditionalBehaviour::Eat() {
    // A copy of the handle, tested after each wait because the Titan can be destroyed in between.
    engine::Handle<TitanController> titan = _titanController;
    if (CameraController* camera = CameraController::Instance())
        camera->StartIdleShake();
    co_await engine::NextFrame();
    if (!titan)
        co_return;
    titan->StartAnimation(TriggerAction::Eat, nullptr);
    co_await engine::WaitForSeconds(EAT_SECONDS);
    if (!titan)
        co_return;
    // With nothing alive in the hand there is nothing to eat: straight to the end.
    if (InteractableObject* held = titan->TakenObject()) {
        // Only the first available action is passed on, even when DoAction then ignores its type.
        for (ITitanAction* action : held->Object()->GetComponentsInParent<ITitanAction>()) {
            if (action->IsActionAvailable()) {
                DoAction(action->GetAction());
                break;
            }
        }
    }
    if (CameraController* camera = CameraController::Instance())
        camera->StartIdleShake();
    // Reached whether or not anything was eaten, so a failed meal also empties the hand and frees
    // the Titan.
    titan->SetTakenObject(nullptr);
    titan->SetIsBusy(false);
}

// Needs both the HumanEat type and an IEatable component on the held object. An eatable that is
// not a human still plays the sound and raises health, but listeners receive null.
void TitanAdditionalBehaviour::DoAction(TitanActionType type) {
    TitanController* titan = _titanController.Get();
    InteractableObject* held = titan ? titan->TakenObject() : nullptr;
    if (type != TitanActionType::HumanEat || !held || !held->GetComponent<IEatable>())
        return;
    const bool isHuman = engine::ClassRegistry::Global().IsA(held->ClassName(), "Human");
    OnHumanEaten.Raise(isHuman ? held : nullptr);
    engine::Audio::Play("eat");
    titan->IncreaseTitanHealth();
}

}  // namespace game
