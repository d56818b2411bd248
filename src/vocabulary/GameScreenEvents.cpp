#include "vocabulary/GameScreenEvents.h"

namespace game {

engine::StaticEvent<const engine::ui::PointerEventData&> GameScreenEvents::OnGameScreenPointerDown;
engine::StaticEvent<> GameScreenEvents::OnHumanEaten;

void GameScreenTapSurface::OnPointerDown(const engine::ui::PointerEventData& event) {
    GameScreenEvents::OnGameScreenPointerDown.Raise(event);
}

}  // namespace game
