// The ads simulator: a rewarded request plays out the configured case 0.3 s later with a real ad's
// events; the case comes from the settings or the debug console; the pending end dies with the simulator.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/simulator/ZemraAdsSimulator.h"
#include "engine/platform/Settings.h"
#include "engine/render/DebugConsole.h"
#include "support/EngineFixture.h"

namespace ads_testing {

using Zemra::Core::Ads::ZemraAdsSimulationConfig;
using Zemra::Core::Ads::ZemraAdsSimulator;
using RewardCase = ZemraAdsSimulationConfig::AdsRewardCase;

// Records what a simulated ad does as one ordered list of strings, so that a test can compare a
// whole run at once. The simulator's events and the four callbacks of a request write to the same
// journal, which also fixes their order relative to each other. The tests that play an ad send a
// request, step frames past the delayed end and read the journal. The config is shared with the
// simulator, so a case set on it holds for the next request.
class SimulatorTest : public testing_support::EngineTest {
protected:
    SimulatorTest() { Listen(*simulator); }

    void Listen(ZemraAdsSimulator& ads) {
        auto note = [this](const char* name) {
            return [this, name] {
                journal.push_back(name);
            };
        };
        connections.emplace_back(ads.EventRewardedVideoAvailabilityChanged().Subscribe(
            [this](bool available) { journal.push_back(available ? "available" : "unavailable"); }));
        connections.emplace_back(ads.EventRewardedVideoAdRequested().Subscribe(note("requested")));
        connections.emplace_back(ads.EventRewardedVideoAdStarted().Subscribe(note("started")));
        connections.emplace_back(ads.EventRewardedVideoAdRewarded().Subscribe(note("rewarded")));
        connections.emplace_back(ads.EventRewardedVideoAdClosed().Subscribe(note("closed")));
        connections.emplace_back(ads.EventRewardedVideoAdCanceled().Subscribe(note("canceled")));
        connections.emplace_back(ads.EventRewardedVideoAdShowFailed().Subscribe(note("show failed")));
    }
    void Request() {
        simulator->TryShowRewardedVideo(
            [this] { journal.push_back("onClosed"); }, [this] { journal.push_back("onFinished"); },
            [this] { journal.push_back("onFinishedSuccess"); },
            [this](const std::string& code) { journal.push_back("onError " + code); }, "shop");
    }

    std::shared_ptr<ZemraAdsSimulationConfig> config = std::make_shared<ZemraAdsSimulationConfig>();
    std::unique_ptr<ZemraAdsSimulator> simulator = std::make_unique<ZemraAdsSimulator>(config);
    std::vector<std::string> journal;
    // Declared last and so destroyed first: the handlers push into journal, which has to outlive
    // them.
    std::vector<engine::ScopedConnection> connections;
};

TEST_F(SimulatorTest, ByDefaultARewardedAdPaysAboutAThirdOfASecondLater) {
    EXPECT_TRUE(simulator->IsRewardedVideoAvailable());
    Request();
    EXPECT_EQ(journal, (std::vector<std::string>{"available", "requested", "started"}));
    // Together with the two below this makes 19 frames. The first counts as 0, so 18 remain, and
    // at a sixtieth of a second each they make up the 0.3 s; after 17 the end is still pending.
    Step(17);
    EXPECT_EQ(journal.size(), 3u);
    Request();
    EXPECT_EQ(journal.back(), "onError -1") << "a second request while one runs";
    Step(2);  // 0.3 s of real time (the headless clock's first frame reads 0)
    EXPECT_EQ(journal, (std::vector<std::string>{"available", "requested", "started", "onError -1",
                                                 "rewarded", "closed", "onFinishedSuccess"}));
    EXPECT_FALSE(simulator->IsRewardShowing());
}

TEST_F(SimulatorTest, EachRewardCasePlaysItsOwnOutcome) {
    struct Case {
        RewardCase rewardCase;
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases = {
        {RewardCase::CloseReward,
         {"available", "requested", "started", "rewarded", "onClosed", "closed", "canceled"}},
        {RewardCase::NoInternet, {"unavailable", "requested", "show failed", "onError -1"}},
        {RewardCase::None, {"onError -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.rewardCase)));
        // Cleared ahead of the case change, so that a row's list also holds anything the change
        // itself raises.
        journal.clear();
        config->SetRewardCase(c.rewardCase);
        Request();
        // Thirty frames outlast the delay. A request still running would make the next row's
        // request answer onError -1.
        Step(30);
        EXPECT_EQ(journal, c.journal);
    }
    config->SetRewardCase(RewardCase::NoInternet);
    EXPECT_FALSE(simulator->IsRewardedVideoAvailable());
    // Without internet an interstitial fails only when it is shown: the availability check still
    // says yes.
    EXPECT_FALSE(simulator->ShowInterstitial("level"));
    EXPECT_TRUE(simulator->IsInterstitialAvailable());
}

TEST_F(SimulatorTest, ThePendingEndGoesWithTheSimulator) {
    Request();
    // The connections outlive the simulator here, and 60 frames go well past the moment the end
    // was due. A surviving timer would add to the journal.
    simulator.reset();
    Step(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"available", "requested", "started"}));
}

TEST_F(SimulatorTest, TheCaseComesFromTheSettingsOrTheDebugConsole) {
    engine::Settings settings;
    settings.Set("ads.simulator.reward_case", "CloseReward");
    EXPECT_EQ(ZemraAdsSimulationConfig::FromSettings(settings).RewardCase(), RewardCase::CloseReward);
    // Not the name of a case, so reading falls back to RewardWatched and warns with the settings
    // key.
    settings.Set("ads.simulator.reward_case", "Sometimes");
    EXPECT_EQ(ZemraAdsSimulationConfig::FromSettings(settings).RewardCase(), RewardCase::RewardWatched);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "ads.simulator.reward_case"));

    // The button acts on the config object the fixture shares with its simulator, not on those
    // read from the settings above.
    ASSERT_TRUE(engine::DebugConsole::Press("Ads simulator: NoInternet"));
    EXPECT_EQ(config->RewardCase(), RewardCase::NoInternet);
}

}  // namespace ads_testing
