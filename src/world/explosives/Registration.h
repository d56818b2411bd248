/*
 * Declares the explosives registration call against a forward-declared registry, so no engine
 * header is pulled in.
 */
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterExplosivesClasses(engine::ClassRegistry& registry);

}  // namespace game
