/*
 * Storage for the hub's one static event, shared by its raisers and listeners.
 */
#include "vocabulary/GameEvents.h"

namespace game {

engine::StaticEvent<const std::string&> GameEvents::OnGroupRecieved;

}  // namespace game
