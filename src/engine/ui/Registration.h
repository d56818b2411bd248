#pragma once

namespace engine {
class ClassRegistry;
}

namespace engine::ui {
// The UI's component classes and interfaces.
void RegisterUiClasses(ClassRegistry& registry);
}  // namespace engine::ui

namespace engine {
using ui::RegisterUiClasses;
}
