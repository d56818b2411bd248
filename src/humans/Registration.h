/*
 * Declares the single entry point that registers the humans module's classes.
 */
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterHumansClasses(engine::ClassRegistry& registry);

}  // namespace game
