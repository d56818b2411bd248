/*
 * Declares the single call that registers the water components.
 */
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterWaterClasses(engine::ClassRegistry& registry);

}  // namespace game
