/*
 * Declares the call that enters the building classes in a registry.
 */
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterBuildingsClasses(engine::ClassRegistry& registry);

}  // namespace game
