#include "vocabulary/GameScreenEvents.h"

namespace game {

engine::Event<const engine::ui::PointerEventData&> GameScreenEvents::OnGameScreenPointerDown;
engine::Event<> GameScreenEvents::OnHumanEaten;
engine::Event<> GameScreenEvents::OnLevelInitialized;

}  // namespace game
