#pragma once
// The template installers of the attribution and social SDK managers: each binds its manager to the
// component on one new copy of its template (m_template), kept for the run and made when the container
// is built.
//   templates/analytics/AttributionInstallers.json carries both; "CoreLoaderConfigs" lists it.

#include "analytics/attribution/AppsFlyerManager.h"
#include "analytics/attribution/FacebookManager.h"
#include "engine/core/Event.h"
#include "framework/core/context/TemplateInstaller.h"

namespace Zemra::Core::Analytics {

// Each also adds its SDK's version to the "Analytics" group of the debug console's system information.
class AppsflyerInstaller : public Zemra::Core::TemplateInstallerOf<AppsFlyerManager> {
    TITAN_CLASS(AppsflyerInstaller)
public:
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::ScopedConnection m_debugInfo;
};

class FacebookInstaller : public Zemra::Core::TemplateInstallerOf<FacebookManager> {
    TITAN_CLASS(FacebookInstaller)
public:
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::ScopedConnection m_debugInfo;
};

}  // namespace Zemra::Core::Analytics
