#pragma once
// How the privacy steps report to analytics: events routed to the default services (Facebook,
// AppMetrica, Amplitude), with or without the default parameters. The consent and tracking steps resolve
// IPrivacyAnalytics from the container (tests bind a recorder); else the analytics hub (IAnalytics) when
// one is bound; else a stand-in that logs each event, so the steps also run without the analytics module.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/Container.h"

namespace Zemra::Privacy {

using EventParams = std::vector<std::pair<std::string, std::string>>;

class IPrivacyAnalytics {
public:
    virtual ~IPrivacyAnalytics() = default;
    virtual void SendEvent(const std::string& name, const EventParams& params, bool trackDefaultParams) = 0;
};

// Logs "Privacy event: <name> (<key>: <value>, ...)".
class LoggingPrivacyAnalytics final : public IPrivacyAnalytics {
public:
    void SendEvent(const std::string& name, const EventParams& params, bool trackDefaultParams) override;
};

// The bound one, or the logging stand-in.
std::shared_ptr<IPrivacyAnalytics> ResolvePrivacyAnalytics(engine::di::Container& container);

}  // namespace Zemra::Privacy
