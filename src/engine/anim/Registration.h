#pragma once

namespace engine {
class ClassRegistry;
}

namespace engine::anim {
// The animation module's component classes and interfaces.
void RegisterAnimClasses(ClassRegistry& registry);
}  // namespace engine::anim

namespace engine {
using anim::RegisterAnimClasses;
}
