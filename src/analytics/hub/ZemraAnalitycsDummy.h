#pragma once
// The analytics service of a build without the analytics module: it drops every event.

#include "analytics/hub/IAnalytics.h"

namespace Zemra::Core::Analytics {

class ZemraAnalitycsDummy final : public IAnalytics {
public:
    ParametersFillerList& ParametersFiller() override { return m_parametersFiller; }
    void CustomEvent(const std::string&, const AnalyticsParameters*, AnalyticsType, bool) override {}
    void CustomEvent(AnalyticsEvent, AnalyticsType, bool) override {}
    // Logs "<class>. OnShareAnalyticsDataValueSet: <status> (IsEnabled=<True|False>)".
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

private:
    ParametersFillerList m_parametersFiller;
};

}  // namespace Zemra::Core::Analytics
