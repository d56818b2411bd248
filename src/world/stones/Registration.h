/*
 * Declares the stones registration call against a forward-declared registry, so no engine header
 * is pulled in.
 */
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterStonesClasses(engine::ClassRegistry& registry);

}  // namespace game
