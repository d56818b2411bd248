#pragma once
// The AppMetrica back end: events reported through the AppMetrica SDK, always ready; the consent switches
// its statistics sending.

#include "analytics/hub/AnalyticsManager.h"

namespace Zemra::Core::Analytics {

class AppMetricaAnalyticsManager : public AnalyticsManager {
    TITAN_CLASS(AppMetricaAnalyticsManager)
public:
    AnalyticsType Type() const override { return AnalyticsType::AppMetrica; }
    bool IsInitialized() const override { return true; }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

protected:
    void OnCreate() override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};

}  // namespace Zemra::Core::Analytics
