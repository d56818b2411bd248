#include "humans/LevelStart.h"

namespace game {

engine::Event<> LevelStartEvents::OnLevelInitialized;

}  // namespace game
