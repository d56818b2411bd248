#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

// The upgrade tracks' settings assets and the two controllers.
void RegisterUpgradeClasses(engine::ClassRegistry& registry);

}  // namespace game
