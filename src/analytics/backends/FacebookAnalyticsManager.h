#pragma once
// The Facebook back end: app events through the Facebook SDK. It waits (events queue) until the
// Facebook start-up component reports the SDK ready, then flushes and applies the consent to automatic
// app-event logging and advertiser-id collection.

#include "analytics/hub/AnalyticsManager.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "framework/core/context/IInjectable.h"

namespace Zemra::Core::Analytics {
class FacebookManager;
}

namespace Zemra::Core::Analytics {

class FacebookAnalyticsManager : public AnalyticsManager, public Zemra::Core::IInjectable {
    TITAN_CLASS(FacebookAnalyticsManager)
public:
    AnalyticsType Type() const override { return AnalyticsType::Facebook; }
    bool IsInitialized() const override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    // Takes the Facebook start-up component from the container (FacebookManager::Instance() otherwise).
    void Inject(engine::di::Container& container) override;
    // Watches `manager`'s readiness (replacing an earlier one).
    void SetFacebookManager(Zemra::Core::Analytics::FacebookManager* manager);

protected:
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ApplyCollectionSwitches();

    engine::Handle<Zemra::Core::Analytics::FacebookManager> FacebookManager;
    engine::Disposable m_disposable;
};

}  // namespace Zemra::Core::Analytics
