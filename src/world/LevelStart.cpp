/*
 * Storage for the event that LevelAutoStart raises from its OnStart.
 */
#include "world/LevelStart.h"

namespace game {

engine::StaticEvent<> LevelStartEvents::OnLevelInitialized;

}  // namespace game
