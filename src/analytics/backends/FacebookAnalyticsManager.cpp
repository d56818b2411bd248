/*
 * Sends events to the Facebook SDK and keeps its data collection in step with the consent. Inject
 * or, failing that, OnStart supplies the start-up component, whose readiness signal flushes the
 * base class's queue and sets the two collection switches. A consent change after that point sets
 * the switches again.
 */
#include "analytics/backends/FacebookAnalyticsManager.h"

#include "analytics/attribution/FacebookManager.h"
#include "engine/di/Container.h"
#include "services/facebook/FacebookSdk.h"

namespace Zemra::Core::Analytics {

using services::facebook::FacebookSdk;

bool FacebookAnalyticsManager::IsInitialized() const {
    return FacebookSdk::Instance().IsInitialized();
}

void FacebookAnalyticsManager::Inject(engine::di::Container& container) {
    if (auto manager = container.TryResolve<Zemra::Core::Analytics::FacebookManager>())
        SetFacebookManager(manager.get());
}

void FacebookAnalyticsManager::OnStart() {
    if (!FacebookManager.Get())
        SetFacebookManager(Zemra::Core::Analytics::FacebookManager::Instance());
}

void FacebookAnalyticsManager::SetFacebookManager(Zemra::Core::Analytics::FacebookManager* manager) {
    // The earlier subscription ends first, so a replaced component can no longer trigger a flush
    // here; a null manager leaves none at all.
    m_disposable.Dispose();
    FacebookManager.Reset(manager);
    if (!manager)
        return;
    m_disposable = manager->IsInitialized().Subscribe([this](bool initialized) {
        if (!initialized)
            return;
        OnInitialized();
        ApplyCollectionSwitches();
    });
}

void FacebookAnalyticsManager::OnDestroy() {
    // The callback captures `this`, so the subscription must not outlive the object.
    m_disposable.Dispose();
}

void FacebookAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    if (IsInitialized())
        ApplyCollectionSwitches();
}

void FacebookAnalyticsManager::ApplyCollectionSwitches() {
    FacebookSdk& sdk = FacebookSdk::Instance();
    sdk.SetAutoLogAppEventsEnabled(IsEnabled(m_sendStatus));
    sdk.SetAdvertiserIDCollectionEnabled(IsEnabled(m_sendStatus));
}

void FacebookAnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    FacebookSdk::Instance().LogAppEvent(name, 0.0f, parameters);
}

}  // namespace Zemra::Core::Analytics
