#pragma once
// The one analytics service of the program. Every event goes through CustomEvent with the services it is
// for (AnalyticsType bits) and whether the default parameters ("session_id", ...) are added:
//
//   analytics->CustomEvent(AnalyticsEvent("ad_rewarded_start").AddParameter("placement", placement),
//                          AnalyticsType::Default, true);
//   analytics->CustomEvent("ad_banner_show", nullptr, AnalyticsType::Default, true);   // no parameters
//
// Reached through the container (IAnalytics) or, from the game scene, MIServiceLocator.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analytics/hub/AnalyticsEvent.h"
#include "analytics/hub/AnalyticsType.h"

namespace Zemra::Core::Analytics {

// The default-parameter fillers: each takes the dictionary built so far and returns it with its own
// entries. Other parts add theirs and remove them again by the id Add gave.
class ParametersFillerList {
public:
    using Filler = std::function<AnalyticsParameters(AnalyticsParameters)>;
    using FillerId = uint64_t;

    FillerId Add(Filler filler);
    bool Remove(FillerId id);
    size_t Size() const { return m_fillers.size(); }
    // A new empty dictionary passed through every filler in list order.
    AnalyticsParameters Run() const;

private:
    std::vector<std::pair<FillerId, Filler>> m_fillers;
    FillerId m_nextId = 1;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual ParametersFillerList& ParametersFiller() = 0;
    // `parameters` may be null (an event without any).
    virtual void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                             AnalyticsType analyticsType, bool trackDefaultParams) = 0;
    virtual void CustomEvent(AnalyticsEvent analyticsEvent, AnalyticsType analyticsType,
                             bool trackDefaultParams) = 0;
    // The user's consent for sharing analytics data changed.
    virtual void OnShareAnalyticsDataValueSet(AnalyticsStatus status) = 0;
};

}  // namespace Zemra::Core::Analytics
