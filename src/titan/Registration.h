#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

// The Titan, its behaviours and camera classes; also connects the world's objects to the Titan.
void RegisterTitanClasses(engine::ClassRegistry& registry);

}  // namespace game
