#pragma once
// Asks the platform's install-referrer bridge for the store's referral details and hands them back as a
// result that completes when the bridge answers (by name, on the main thread, to the object
// "InstallReffererBridge"). One request at a time: a new request replaces the pending one. A second
// answer to a request already answered is ignored with a warning; a bridge that never answers leaves the
// result pending (nothing times out).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/MainThreadChannel.h"
#include "engine/reactive/Observable.h"

namespace Zemra::Core::Analytics {

class InstallReffererBridge : public engine::Behaviour, public engine::IMessageReceiver {
    TITAN_CLASS(InstallReffererBridge)
public:
    static constexpr const char* OBJECT_NAME = "InstallReffererBridge";

    // Makes the receiving object first when none exists, so an answer always finds it.
    static engine::Single<std::string> GetAttributionDetails();

    void AndroidCallback(std::string_view message);
    void IosCallback(std::string_view message);
    void OnMessage(std::string_view method, std::string_view text) override;

    // The activity handed to the bridge ("UnityPlayerActivity" in a phone build; a placeholder here).
    static const std::string& ActivityContext() { return s_activityContext; }

protected:
    void OnCreate() override;

private:
    static void Complete(std::string_view message);
    static void EnsureReceiver();

    static inline std::string s_activityContext;
    static inline std::optional<engine::Single<std::string>> s_completionSource;
};

}  // namespace Zemra::Core::Analytics
