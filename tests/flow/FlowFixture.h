/*
 * Base fixture for flow tests: one object plays the screens, the ads and the analytics, and writes
 * each request as a line of text into a shared list. Tests drive the flow, then compare or count
 * those lines in order.
 */
#pragma once
// A headless engine with a temporary data folder and recording stand-ins for the screens, the ads and the
// analytics, for tests of the level flow.

#include <filesystem>
#include <string>
#include <vector>

#include "flow/FlowServices.h"
#include "support/EngineFixture.h"

namespace flow_testing {

struct RecordingServices final : game::IScreenSwitcher, game::IGameAds, game::IGameAnalytics {
    std::vector<std::string> calls;
    game::ScreenType current = game::ScreenType::LoadingScreen;

    // Also moves current, so that code asking CurrentScreen afterwards sees the switch.
    void GoToScreen(game::ScreenType screen) override {
        current = screen;
        calls.push_back("screen " + std::string(engine::EnumName(screen)));
    }
    game::ScreenType CurrentScreen() const override { return current; }
    void StartInitialization() override { calls.push_back("ads start"); }
    void ShowInterstitial(const std::string& placement) override {
        calls.push_back("interstitial " + placement);
    }
    // None of the callbacks is called, so a rewarded ad here neither succeeds nor fails.
    void ShowRewarded(const std::string& placement, Action, Action, Action, ErrorAction) override {
        calls.push_back("rewarded " + placement);
    }
    void Initialize() override { calls.push_back("analytics init"); }
    void SendEvent(const std::string& name, const std::vector<game::AnalyticsParam>&, bool,
                   game::AnalyticsTargets, bool) override {
        calls.push_back("event " + name);
    }
    // Compares whole lines, so the argument must include the prefix, as in "screen LoadingScreen".
    size_t Count(const std::string& call) const {
        size_t n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

class FlowTest : public testing_support::EngineTest {
protected:
    FlowTest();
    ~FlowTest() override;
    void TearDown() override;

    std::filesystem::path dataFolder;
    // Registered by address in the constructor.
    RecordingServices services;
};

}  // namespace flow_testing
