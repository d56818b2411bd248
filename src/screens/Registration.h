#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

// The screens, their parts and the looks of the game's interface.
void RegisterScreenClasses(engine::ClassRegistry& registry);

}  // namespace game
