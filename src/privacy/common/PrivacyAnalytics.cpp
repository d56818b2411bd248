/*
 * Delivers privacy events to whichever analytics the container offers. ResolvePrivacyAnalytics
 * picks the target once, and callers then use it through IPrivacyAnalytics without knowing whether
 * events reach a bound object, the hub or the log.
 */
#include "privacy/common/PrivacyAnalytics.h"

#include "analytics/hub/IAnalytics.h"
#include "engine/core/Log.h"
#include "engine/platform/LogText.h"

namespace Zemra::Privacy {

void LoggingPrivacyAnalytics::SendEvent(const std::string& name, const EventParams& params,
                                        bool trackDefaultParams) {
    // An event with one parameter reads "Privacy event: gdpr_popup_show (date_time: ...)"; with
    // default parameters asked for, the closing bracket becomes "; default parameters)".
    std::string line = "Privacy event: " + name + " (";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += params[i].first + ": " + engine::EscapeForLog(params[i].second, 60);
    }
    line += trackDefaultParams ? "; default parameters)" : ")";
    engine::log::Info(line);
}

namespace {

// The privacy events through the analytics hub, routed to the default services.
class HubPrivacyAnalytics final : public IPrivacyAnalytics {
public:
    explicit HubPrivacyAnalytics(std::shared_ptr<Core::Analytics::IAnalytics> hub) : m_hub(std::move(hub)) {}
    void SendEvent(const std::string& name, const EventParams& params, bool trackDefaultParams) override {
        Core::Analytics::AnalyticsEvent event(name);
        for (const auto& [key, value] : params)
            event.AddParameter(key, value);
        m_hub->CustomEvent(std::move(event), Core::Analytics::AnalyticsType::Default, trackDefaultParams);
    }

private:
    // Shared ownership keeps the hub alive for as long as a privacy step holds this adapter.
    std::shared_ptr<Core::Analytics::IAnalytics> m_hub;
};

}  // namespace

std::shared_ptr<IPrivacyAnalytics> ResolvePrivacyAnalytics(engine::di::Container& container) {
    // The order matters: a directly bound IPrivacyAnalytics has to win over the hub, or a recorder
    // bound by a test would be bypassed. The last branch means the result is never null.
    if (auto bound = container.TryResolve<IPrivacyAnalytics>())
        return bound;
    if (auto hub = container.TryResolve<Core::Analytics::IAnalytics>())
        return std::make_shared<HubPrivacyAnalytics>(std::move(hub));
    return std::make_shared<LoggingPrivacyAnalytics>();
}

}  // namespace Zemra::Privacy
