/*
 * Declares the single call that registers the tree components.
 */
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterTreesClasses(engine::ClassRegistry& registry);

}  // namespace game
