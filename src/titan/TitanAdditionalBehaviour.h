#pragma once
// Eating the held human when the game screen's eat control is pressed: the eat animation, a health step
// when the held object can be eaten, and the hand is empty again.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "vocabulary/GameEnums.h"

namespace game {

class TitanController;
class InteractableObject;

class TitanAdditionalBehaviour : public engine::Behaviour {
    TITAN_CLASS(TitanAdditionalBehaviour)
public:
    static constexpr double EAT_SECONDS = 0.9;
    // The eaten human (null when the held object is not a human).
    static engine::StaticEvent<InteractableObject*> OnHumanEaten;

    void Fields(engine::FieldVisitor& f) override;
    void GameScreen_OnHumanEaten();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Eat();
    void DoAction(TitanActionType type);

    engine::Handle<TitanController> _titanController;
    engine::ScopedConnection _eatPressed;
};

}  // namespace game
