#pragma once
// The AppsFlyer back end: events sent through the AppsFlyer SDK as text maps (each value's text, "NULL"
// for an absent one, an empty map without parameters); always ready. A Disabled consent asks AppsFlyer
// once to anonymise the user, which nothing undoes.

#include <string>
#include <utility>
#include <vector>

#include "analytics/hub/AnalyticsManager.h"

namespace Zemra::Core::Analytics {

class AppsflyerAnalyticsManager : public AnalyticsManager {
    TITAN_CLASS(AppsflyerAnalyticsManager)
public:
    AnalyticsType Type() const override { return AnalyticsType::Appsflyer; }
    bool IsInitialized() const override { return true; }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    // The text map an event's parameters become, in their order.
    static std::vector<std::pair<std::string, std::string>> ToTextMap(const AnalyticsParameters& parameters);

protected:
    void OnCreate() override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    bool m_anonymized = false;
};

}  // namespace Zemra::Core::Analytics
