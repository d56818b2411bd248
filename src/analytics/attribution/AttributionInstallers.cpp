/*
 * Each installer lets its base class make the bindings, then adds its SDK's version to the debug
 * console and holds the returned connection in m_debugInfo; installing again replaces the held
 * connection with the new one.
 */
#include "analytics/attribution/AttributionInstallers.h"

#include "engine/render/DebugConsole.h"
#include "services/appsflyer/AppsFlyerSdk.h"
#include "services/facebook/FacebookSdk.h"

namespace Zemra::Core::Analytics {

void AppsflyerInstaller::InstallBindings(engine::di::Container& container) {
    TemplateInstallerOf::InstallBindings(container);
    m_debugInfo = engine::DebugConsole::AddInfo("Analytics", "AppsFlyer",
                                                services::appsflyer::AppsFlyerSdk::PLUGIN_VERSION);
}

void FacebookInstaller::InstallBindings(engine::di::Container& container) {
    TemplateInstallerOf::InstallBindings(container);
    m_debugInfo =
        engine::DebugConsole::AddInfo("Analytics", "Facebook", services::facebook::FacebookSdk::SDK_VERSION);
}

}  // namespace Zemra::Core::Analytics
