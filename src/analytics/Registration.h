#pragma once
// The analytics module's component and asset classes, for data files, and its stand-by IAnalytics (the
// dummy) among the framework's core bindings.

namespace engine {
class ClassRegistry;
}

namespace Zemra::Core::Analytics {

void RegisterAnalyticsClasses(engine::ClassRegistry& registry);

}  // namespace Zemra::Core::Analytics
