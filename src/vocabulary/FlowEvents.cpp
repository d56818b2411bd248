/*
 * Defines the flow's static events once, so code that raises them and code that listens share
 * them.
 */
#include "vocabulary/FlowEvents.h"

namespace game {

engine::StaticEvent<const DestroyedTarget&> FlowEvents::OnAllHumansDestroyed;
engine::StaticEvent<> FlowEvents::OnTitanDeath;
engine::StaticEvent<> FlowEvents::OnLevelRestart;
engine::StaticEvent<> FlowEvents::OnNextLevelClicked;
engine::StaticEvent<> FlowEvents::OnRestartClicked;

}  // namespace game
