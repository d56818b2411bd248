#pragma once
// The analytics hub: adds the default parameters to an event and hands it to every registered back end,
// each of which takes only the events routed to its own service. One per process, made on first use.
// Back ends register themselves when enabled and leave when disabled.

#include <memory>
#include <vector>

#include "analytics/hub/IAnalytics.h"
#include "engine/core/Handle.h"

namespace Zemra::Core::Analytics {

class AnalyticsManager;

class ZemraAdsAnalytics final : public IAnalytics {
public:
    static ZemraAdsAnalytics& Instance();
    static std::shared_ptr<ZemraAdsAnalytics> InstancePtr();
    // A new hub for the next use (tests and tools that start a fresh run in the same process).
    static void ResetInstance();

    ParametersFillerList& ParametersFiller() override { return m_parametersFiller; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                     AnalyticsType analyticsType, bool trackDefaultParams) override;
    void CustomEvent(AnalyticsEvent analyticsEvent, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;
    // Stores the status and passes it to every back end, in registration order.
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    AnalyticsStatus SendStatus() const { return m_sendStatus; }
    void SetSendStatus(AnalyticsStatus status) { m_sendStatus = status; }

    // Appends the back end (a second registration is ignored) and passes it the hub's status at once when
    // its own differs.
    void RegisterAnalyticsManager(AnalyticsManager& manager);
    void UnregisterAnalyticsManager(AnalyticsManager& manager);
    // The live back ends, in registration order.
    std::vector<AnalyticsManager*> Managers() const;

private:
    std::vector<engine::Handle<AnalyticsManager>> m_managers;
    AnalyticsStatus m_sendStatus = AnalyticsStatus::Enabled;
    ParametersFillerList m_parametersFiller;
};

}  // namespace Zemra::Core::Analytics
