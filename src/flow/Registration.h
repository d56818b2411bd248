#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

// The level flow's components and assets.
void RegisterFlowClasses(engine::ClassRegistry& registry);

}  // namespace game
