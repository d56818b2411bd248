#pragma once
// The framework core's component and asset classes, for data files.

namespace engine {
class ClassRegistry;
}

namespace Zemra::Core {

void RegisterFrameworkCoreClasses(engine::ClassRegistry& registry);

}  // namespace Zemra::Core
