#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

// The object model's classes and the game interfaces data files may name.
void RegisterWorldClasses(engine::ClassRegistry& registry);

}  // namespace game
