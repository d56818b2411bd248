#pragma once
// The pointer-down of the game screen: every tap on the play area, raised as a static event that the
// Titan turns into an action, and the eat control. The game screen raises them; until it exists, a
// full-screen tap surface in a level's UI does (GameScreenTapSurface).

#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/PointerEvents.h"

namespace game {

struct GameScreenEvents {
    static engine::StaticEvent<const engine::ui::PointerEventData&> OnGameScreenPointerDown;
    // The eat control was pressed while the Titan was free.
    static engine::StaticEvent<> OnHumanEaten;
};

// Put on a raycast-target UI element that covers the screen, under the screen's buttons.
class GameScreenTapSurface : public engine::Behaviour, public engine::ui::IPointerDownHandler {
    TITAN_CLASS(GameScreenTapSurface)
public:
    void OnPointerDown(const engine::ui::PointerEventData& event) override;
};

}  // namespace game
