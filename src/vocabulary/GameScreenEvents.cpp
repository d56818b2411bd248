/*
 * Storage for the three static events, so every raiser and subscriber reaches the same objects.
 */
#include "vocabulary/GameScreenEvents.h"

namespace game {

engine::StaticEvent<const engine::ui::PointerEventData&> GameScreenEvents::OnGameScreenPointerDown;
engine::StaticEvent<> GameScreenEvents::OnHumanEaten;
engine::StaticEvent<> GameScreenEvents::OnLevelInitialized;

}  // namespace game
