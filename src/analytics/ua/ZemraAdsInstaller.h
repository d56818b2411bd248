#pragma once
// The analytics module's installer (assets/data/analytics/ZemraAdsInstaller.json, an asset installer of
// "CoreLoaderConfigs", Order -100):
//   1 with m_enableUaEvents: UAEventsController, made at once, and UAEventsWaiter among the start-up waiters;
//   2 IAnalytics rebound to the process-wide hub, ZemraAdsAnalytics::Instance();
//   3 each template of m_analyticsComponents made once, kept for the run, its AnalyticsManager (the back
//     end) bound as one more AnalyticsManager and made at once;
// and the AppMetrica version in the "Analytics" group of the debug console's system information.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "framework/core/context/InstallerAsset.h"

namespace Zemra::Core::Analytics {

class ZemraAdsInstaller : public Zemra::Core::InstallerAsset {
    TITAN_CLASS(ZemraAdsInstaller)
public:
    ZemraAdsInstaller() { m_order = -100; }
    void Fields(engine::FieldVisitor& f) override {
        InstallerAsset::Fields(f);
        f.Field("m_enableUaEvents", m_enableUaEvents);
        f.Field("m_analyticsComponents", m_analyticsComponents);
    }
    void InstallBindings(engine::di::Container& container) override;

    bool m_enableUaEvents = true;
    std::vector<engine::TemplateRef> m_analyticsComponents;

private:
    engine::ScopedConnection m_debugInfo;
};

}  // namespace Zemra::Core::Analytics
