/*
 * Fills the container with the analytics bindings: an optional milestone pair, the hub behind
 * IAnalytics, and one back end for each configured template. An empty template list adds no back
 * ends but still leaves the hub bound.
 */
#include "analytics/ua/ZemraAdsInstaller.h"

#include "analytics/hub/AnalyticsManager.h"
#include "analytics/hub/ZemraAdsAnalytics.h"
#include "analytics/ua/UAEventsController.h"
#include "analytics/ua/UAEventsWaiter.h"
#include "engine/render/DebugConsole.h"
#include "framework/core/context/TemplateInstaller.h"
#include "framework/core/loader/IWaiter.h"
#include "services/appmetrica/AppMetricaSdk.h"

namespace Zemra::Core::Analytics {

void ZemraAdsInstaller::InstallBindings(engine::di::Container& container) {
    // The two bindings go together: UAEventsWaiter resolves UAEventsController in its Inject and,
    // finding none, only logs an error in Execute.
    if (m_enableUaEvents) {
        container
            .Bind<UAEventsController, engine::di::IInitializable, ILevelCompleteListener,
                  Zemra::Core::IPersistence>()
            .To<UAEventsController>()
            .AsSingle()
            .NonLazy();
        container.Bind<Zemra::Core::IWaiter>().To<UAEventsWaiter>().AsSingle();
    }
    m_debugInfo = engine::DebugConsole::AddInfo("Analytics", "AppMetrica",
                                                services::appmetrica::AppMetricaSdk::SDK_VERSION);
    container.Rebind<IAnalytics>().FromInstance(ZemraAdsAnalytics::InstancePtr());
    for (const engine::TemplateRef& ref : m_analyticsComponents) {
        // Cached per template: each back end is its own object, though all are bound as AnalyticsManager.
        container.Bind<AnalyticsManager>()
            .FromMethod<AnalyticsManager>([ref](engine::di::Container& c) {
                // The template reference is captured by value, so the factory does not depend on
                // the vector whenever the container calls it.
                return Zemra::Core::ComponentFromTemplate<AnalyticsManager>(c, ref);
            })
            .AsCached()
            .NonLazy();
    }
}

}  // namespace Zemra::Core::Analytics
