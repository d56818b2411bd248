/*
 * Enters the analytics components and assets into a class registry, each with the name of its
 * parent class where it has one to give, and adds a stand-by IAnalytics to the core installer. The
 * two halves differ in how often they run: the registry entries are made on every call, for
 * whichever registry is passed in, while the stand-by is added on the first call only.
 */
#include "analytics/Registration.h"

#include "analytics/attribution/AppsFlyerConfig.h"
#include "analytics/attribution/AttributionInstallers.h"
#include "analytics/attribution/InstallReffererBridge.h"
#include "analytics/backends/AmplitudeAnalyticsManager.h"
#include "analytics/backends/AppMetricaAnalyticsManager.h"
#include "analytics/backends/AppsflyerAnalyticsManager.h"
#include "analytics/backends/FacebookAnalyticsManager.h"
#include "analytics/game/AmplitudeController.h"
#include "analytics/game/GameAnalyticsController.h"
#include "analytics/hub/ZemraAnalitycsDummy.h"
#include "analytics/ua/ApplicationPauseWatch.h"
#include "analytics/ua/ZemraAdsInstaller.h"
#include "engine/core/ClassRegistry.h"
#include "framework/core/context/InstallerAsset.h"
#include "framework/core/context/TemplateInstaller.h"
#include "framework/core/loader/CoreInstaller.h"

namespace Zemra::Core::Analytics {

void RegisterAnalyticsClasses(engine::ClassRegistry& registry) {
    using engine::ClassKind;
    using namespace Zemra::Core::Analytics;
    // Entered as abstract under its own kClassName, the same constant the four back ends below
    // give as their parent, so a renamed base needs no change here.
    registry.Abstract(AnalyticsManager::kClassName, ClassKind::Component, {"Behaviour"});
    registry.RegisterComponent<FacebookAnalyticsManager>({AnalyticsManager::kClassName});
    registry.RegisterComponent<AppMetricaAnalyticsManager>({AnalyticsManager::kClassName});
    registry.RegisterComponent<AppsflyerAnalyticsManager>({AnalyticsManager::kClassName});
    registry.RegisterComponent<AmplitudeAnalyticsManager>({AnalyticsManager::kClassName});
    registry.RegisterComponent<AppsFlyerManager>({"Behaviour"});
    registry.RegisterComponent<FacebookManager>({"Behaviour"});
    registry.RegisterComponent<InstallReffererBridge>({"Behaviour"});
    registry.RegisterComponent<ApplicationPauseWatch>({"Behaviour"});
    // The installers hang below the framework's TemplateInstaller rather than Behaviour, matching
    // the TemplateInstallerOf base they are written on.
    registry.RegisterComponent<AppsflyerInstaller>({Zemra::Core::TemplateInstaller::kClassName});
    registry.RegisterComponent<FacebookInstaller>({Zemra::Core::TemplateInstaller::kClassName});
    registry.RegisterAsset<AppsFlyerConfig>();
    registry.RegisterAsset<ZemraAdsInstaller>({Zemra::Core::InstallerAsset::kClassName});
    registry.RegisterComponent<game::GameAnalyticsController>({"Behaviour"});
    registry.RegisterComponent<game::AmplitudeController>({"Behaviour"});

    // Once per process, however often the classes are registered (every test registers them again).
    static const bool standByAdded = [] {
        // This function has no container of its own, so the binding is handed over as a callback
        // that receives one.
        Zemra::Core::CoreInstaller::AddStandBy([](engine::di::Container& container) {
            container.Bind<IAnalytics>().To<ZemraAnalitycsDummy>().AsCached();
        });
        // The value itself means nothing; it gives the static something to be initialised with.
        // The language then runs the lambda a single time, even if two threads make the first call
        // together.
        return true;
    }();
    (void)standByAdded;
}

}  // namespace Zemra::Core::Analytics
