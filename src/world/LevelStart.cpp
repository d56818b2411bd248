#include "world/LevelStart.h"

namespace game {

engine::Event<> LevelStartEvents::OnLevelInitialized;

}  // namespace game
