/*
 * Gives the static level-initialised event its single definition and storage.
 */
#include "humans/LevelStart.h"

namespace game {

engine::StaticEvent<> LevelStartEvents::OnLevelInitialized;

}  // namespace game
