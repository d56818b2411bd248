#include "privacy/common/PrivacyAnalytics.h"

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"

namespace Zemra::Privacy {

void LoggingPrivacyAnalytics::SendEvent(const std::string& name, const EventParams& params,
                                        bool trackDefaultParams) {
    std::string line = "Privacy event: " + name + " (";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += params[i].first + ": " + engine::EscapeForLog(params[i].second, 60);
    }
    line += trackDefaultParams ? "; default parameters)" : ")";
    engine::log::Info(line);
}

std::shared_ptr<IPrivacyAnalytics> ResolvePrivacyAnalytics(engine::di::Container& container) {
    if (auto bound = container.TryResolve<IPrivacyAnalytics>())
        return bound;
    return std::make_shared<LoggingPrivacyAnalytics>();
}

}  // namespace Zemra::Privacy
