#include "vocabulary/GameEvents.h"

namespace game {

engine::Event<const std::string&> GameEvents::OnGroupRecieved;

}  // namespace game
