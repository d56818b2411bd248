#pragma once

namespace engine {

class ClassRegistry;

// The navigation module's component classes.
void RegisterNavClasses(ClassRegistry& registry);

}  // namespace engine
