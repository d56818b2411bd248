#include "vocabulary/FlowEvents.h"

namespace game {

engine::Event<const DestroyedTarget&> FlowEvents::OnAllHumansDestroyed;
engine::Event<> FlowEvents::OnTitanDeath;
engine::Event<> FlowEvents::OnLevelRestart;
engine::Event<> FlowEvents::OnNextLevelClicked;
engine::Event<> FlowEvents::OnRestartClicked;

}  // namespace game
