#pragma once
// One analytics event: a name and its parameters in insertion order. The parameter dictionary is the
// stand-ins' own (services::Parameters): values are absent, bool, int32, int64, float, double or text.
//
//   AnalyticsEvent event("ad_rewarded_start");
//   event.AddParameter("placement", placement).AddParameter("count", 3);

#include <string>

#include "analytics/hub/AnalyticsType.h"
#include "services/common/Parameters.h"

namespace Zemra::Core::Analytics {

using AnalyticsValue = services::ParameterValue;
using AnalyticsParameters = services::Parameters;

class AnalyticsEvent {
public:
    explicit AnalyticsEvent(std::string name) : m_name(std::move(name)) {}
    AnalyticsEvent(std::string name, AnalyticsParameters parameters)
        : m_name(std::move(name)), m_parameters(std::move(parameters)) {}

    const std::string& Name() const { return m_name; }
    const AnalyticsParameters& Parameters() const { return m_parameters; }
    AnalyticsParameters& MutableParameters() { return m_parameters; }

    // Adds a parameter and returns the event, for chaining. A name already present is an error (logged):
    // the first value stays.
    AnalyticsEvent& AddParameter(std::string name, AnalyticsValue value);

    // The log form: `name ("key": "value", "key": "value")`, `name ()` without parameters. Identifying
    // values (device ids) show as their short hash.
    std::string ToString() const;

private:
    std::string m_name;
    AnalyticsParameters m_parameters;
};

}  // namespace Zemra::Core::Analytics
