#pragma once
// The privacy module's classes: the geo lookup, consent (framework and game sides) and tracking
// authorisation.

namespace engine {
class ClassRegistry;
}

namespace Zemra::Privacy {

void RegisterPrivacyClasses(engine::ClassRegistry& registry);

}  // namespace Zemra::Privacy
