#pragma once
// The framework UI's component and asset classes, for data files, and its panel catalogues.

namespace engine {
class ClassRegistry;
}

namespace Zemra::Core::UI {

void RegisterFrameworkUiClasses(engine::ClassRegistry& registry);

}  // namespace Zemra::Core::UI
