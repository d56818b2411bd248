/*
 * Builds the ad module over a scripted SDK for each test and reads back the journal the run
 * leaves. Install binds the installers, swaps in the test's SDK and analytics, then builds;
 * RunWaiter finds the start-up waiter and executes its command; StartLoaded does both and steps
 * frames until the full-screen ads are in. Settings, script and configuration should be ready
 * before Install, because it makes the SDK from the script.
 */
#include "ads/MoPubFixture.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "ads/Registration.h"
#include "ads/mopub/MoPubWaiter.h"
#include "engine/core/ClassRegistry.h"
#include "framework/core/loader/CoreInstaller.h"
#include "framework/core/loader/IWaiter.h"

namespace ads_testing {

using Zemra::Ads::Mopub::MoPubAdConfig;

// KeyText("reward_key", "ios") gives "ios-reward_key-key-text"; the common tail lets one search
// find any key.
std::string KeyText(const std::string& setting, const std::string& platform) {
    return platform + "-" + setting + "-key-text";
}

std::string MoPubSettings(const std::string& backend) {
    nlohmann::json doc;
    doc["ads"]["backend"] = backend;
    for (const auto& field : MoPubAdConfig::KEY_FIELDS) {
        const std::string setting(field.setting);
        doc["secrets"]["mopub"][setting] = {{"android", KeyText(setting, "android")},
                                            {"ios", KeyText(setting, "ios")}};
    }
    return doc.dump();
}

services::mopub::MoPubScript QuickScript() {
    services::mopub::MoPubScript script;
    script.initSeconds = 0.1;
    script.viewer = services::mopub::AdViewer::Watch;
    script.interstitial.fillSeconds = 0.1;
    script.interstitial.skipAfterSeconds = 1;
    script.rewarded.fillSeconds = 0.1;
    script.rewarded.durationSeconds = 1;
    script.banner.fillSeconds = 0.1;
    return script;
}

MoPubTest::MoPubTest() {
    Zemra::Core::Ads::RegisterAdsClasses(engine::ClassRegistry::Global());
    UseSettings(MoPubSettings());
}

MoPubTest::~MoPubTest() = default;

// The fixture lets go of the manager and the SDK before the container, and the base teardown runs
// last.
void MoPubTest::TearDown() {
    ads.reset();
    sdk.reset();
    container.reset();
    AdsTest::TearDown();
}

void MoPubTest::Install() {
    container = std::make_unique<engine::di::Container>();
    Zemra::Core::CoreInstaller core;
    core.InstallBindings(*container);
    Zemra::Ads::Mopub::MoPubInstaller installer;
    installer.SetAdConfig(config);
    installer.InstallBindings(*container);
    sdk = std::make_shared<services::mopub::MoPubSdkStandIn>(script);
    // Replaces the installer's binding, so it must come after InstallBindings and before Build.
    // The tests share this instance and can change its script while the manager runs.
    container->Rebind<services::mopub::IMoPubSdk>().FromInstance(sdk);
    container->Rebind<Zemra::Core::Analytics::IAnalytics>().FromInstance(analytics);
    container->Build();
    ads = container->TryResolve<Zemra::Ads::Mopub::MoPubAdManager>();
}

bool MoPubTest::RunWaiter() {
    for (const auto& waiter : container->ResolveAll<Zemra::Core::IWaiter>()) {
        if (!dynamic_cast<Zemra::Ads::Mopub::MoPubWaiter*>(waiter.get()))
            continue;
        auto command = waiter->GetWaiter();
        if (!command)
            return false;
        // Shared with the callback, so a command that completes after this function returns still
        // writes to live memory. A command still pending after two frames leaves -1, which counts
        // as failure just like 0.
        auto result = std::make_shared<int>(-1);
        command->AddCompleted([result](Zemra::Core::Commands::ICommand&, bool ok) { *result = ok ? 1 : 0; });
        command->Execute();
        Step(2);
        return *result == 1;
    }
    return false;
}

// A failed ASSERT leaves only this function, not the calling test. The wait ends after 600 frames,
// ten seconds at 60 a second, and does not watch the banner.
void MoPubTest::StartLoaded() {
    Install();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(RunWaiter());
    // Scripted load failures are retried: wait for them too.
    for (int frame = 0; frame < 600 && !(ads->IsRewardedVideoAvailable() && ads->IsInterstitialAvailable());
         ++frame)
        Step();
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    ASSERT_TRUE(ads->IsInterstitialAvailable());
}

// Parsing runs with exceptions off: a broken line becomes a discarded value, which is not an
// object, and is skipped. An op that begins with "On" counts as a notification, so "RequestBanner"
// becomes "call RequestBanner".
std::vector<std::string> MoPubTest::JournalEntries() const {
    std::vector<std::string> entries;
    std::istringstream lines(Journal());
    for (std::string line; std::getline(lines, line);) {
        const auto doc = nlohmann::json::parse(line, nullptr, false);
        const std::string op = doc.is_object() ? doc.value("op", "") : "";
        if (!op.empty())
            entries.push_back((op.starts_with("On") ? "notify " : "call ") + op);
    }
    return entries;
}

std::vector<std::string> MoPubTest::JournalLinesOf(const std::string& name) const {
    std::vector<std::string> found;
    std::istringstream lines(Journal());
    for (std::string line; std::getline(lines, line);) {
        const auto doc = nlohmann::json::parse(line, nullptr, false);
        if (doc.is_object() && doc.value("op", "") == name)
            found.push_back(line);
    }
    return found;
}

}  // namespace ads_testing
