#include "vocabulary/GameScreenEvents.h"

namespace game {

engine::Event<const engine::ui::PointerEventData&> GameScreenEvents::OnGameScreenPointerDown;
engine::Event<> GameScreenEvents::OnHumanEaten;

void GameScreenTapSurface::OnPointerDown(const engine::ui::PointerEventData& event) {
    GameScreenEvents::OnGameScreenPointerDown.Raise(event);
}

}  // namespace game
