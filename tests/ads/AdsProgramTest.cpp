// The real program with the mediation back end: the level's end shows an interstitial through the ad
// front, the start-up waiter and the SDK's stand-in, and no key from the settings file reaches its output
// or the journal. With the default back end (the simulator) nothing is shown or journalled.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/MoPubFixture.h"
#include "ads/mopub/MoPubAdConfig.h"
#include "engine/platform/Files.h"
#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace ads_testing {

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    testing_support::TitanRun run;
    std::string journal;
};

// A headless run whose settings file holds every MoPub key and `backend`; every level is won `winFrames`
// frames after it loads. `taps` (lines of a tap script) are played when given.
ProgramRun PlayWithBackend(const std::string& backend, int frames = 700, const std::string& taps = "",
                           int winFrames = 120) {
    const fs::path home = testing_support::FreshFolder("ads-" + backend);
    fs::create_directories(home / "titan");
    std::ofstream(home / "titan" / "settings.json") << MoPubSettings(backend);
    std::string args = "--headless --level 1 --frames " + std::to_string(frames) +
                       " --set debug.win_level_after_frames=" + std::to_string(winFrames) + " --assets " +
                       testing_support::SourceDir() + "/assets";
    if (!taps.empty()) {
        std::ofstream(home / "play.taps") << taps;
        args += " --taps " + (home / "play.taps").string();
    }
    ProgramRun result;
    result.run = testing_support::RunTitan(testing_support::Args(args), home);
    result.journal = engine::ReadWholeFile(home / "titan" / "journal" / "mopub.jsonl").value_or("");
    fs::remove_all(home);
    return result;
}

}  // namespace

TEST(AdsProgramTest, TheLevelsEndShowsAnInterstitialThroughTheMediationNetwork) {
    const ProgramRun played = PlayWithBackend("mediation");
    const std::string& output = played.run.output;
    ASSERT_EQ(played.run.exitCode, 0) << output;
    EXPECT_NE(output.find("AppsFlyerAdRevenueStart"), std::string::npos) << output;
    EXPECT_NE(output.find("[MOPUB] grand consent"), std::string::npos) << output;
    EXPECT_NE(output.find("[event_amplitude] ad_interstitial_start (\"placement\": \"before_result_screen\""),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("[event_amplitude] ad_interstitial_show (\"placement\": \"before_result_screen\""),
              std::string::npos)
        << output;
    EXPECT_NE(played.journal.find("\"op\":\"ShowInterstitialAd\""), std::string::npos) << played.journal;
    EXPECT_NE(played.journal.find("\"op\":\"OnInterstitialDismissedEvent\""), std::string::npos);
    for (const auto& field : Zemra::Ads::Mopub::MoPubAdConfig::KEY_FIELDS) {
        for (const char* os : {"android", "ios"}) {
            const std::string key = KeyText(std::string(field.setting), os);
            EXPECT_EQ(output.find(key), std::string::npos) << key;
            EXPECT_EQ(played.journal.find(key), std::string::npos) << key;
        }
    }
    EXPECT_NE(played.journal.find(engine::Secret(KeyText("interstitial_key", "ios")).ToString()),
              std::string::npos);
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

// The win screen's and the shop's rewarded buttons pay through the real front and the network's
// stand-in; the next level's end comes inside the cooldown the rewarded videos' closes started, so no
// interstitial shows then. Every level is won 10 s after it loads, whatever screen is up.
TEST(AdsProgramTest, RewardedButtonsPayAndTheNextInterstitialWaitsForItsCooldown) {
    std::string taps;
    auto presses = [&taps](const char* button, int from, int to, int step) {
        for (int frame = from; frame <= to; frame += step)
            taps += std::to_string(frame) + " press " + button + "\n";
    };
    presses("RewardButton", 950, 1300, 40);
    presses("RewardIncreaseHealthButton", 1350, 1600, 20);
    const ProgramRun played = PlayWithBackend("mediation", 2300, taps, 600);
    const std::string& output = played.run.output;
    ASSERT_EQ(played.run.exitCode, 0) << output;
    const std::vector<std::string> steps = {
        "Ads: interstitial 'before_result_screen'",
        "[event_amplitude] ad_interstitial_show (\"placement\": \"before_result_screen\"",
        "Ads: rewarded 'result_screen_multi_coins'",
        "[event_amplitude] ad_rewarded_show (\"placement\": \"result_screen_multi_coins\"",
        // The reward settles the screen and moves on to the next level.
        "Screens: go to LoadingScreen",
        "Screens: go to MainScreen",
        "Ads: rewarded 'lifes_upgrade'",
        "[event_amplitude] ad_rewarded_show (\"placement\": \"lifes_upgrade\"",
        "[event_amplitude] game_upgrade_item (\"item_name\": \"lifes\", \"upgrade_level\": \"1\", "
        "\"is_rewarded\": \"True\"",
        "Ads: interstitial 'before_result_screen'",
        "Interstitial Cooldown",
    };
    size_t at = 0;
    for (const std::string& step : steps) {
        const size_t found = output.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << output;
        at = found + step.size();
    }
    size_t shows = 0;
    for (size_t i = played.journal.find("\"op\":\"ShowInterstitialAd\""); i != std::string::npos;
         i = played.journal.find("\"op\":\"ShowInterstitialAd\"", i + 1))
        ++shows;
    EXPECT_EQ(shows, 1u);
}

TEST(AdsProgramTest, TheSimulatorShowsNoInterstitial) {
    const ProgramRun played = PlayWithBackend("simulator");
    ASSERT_EQ(played.run.exitCode, 0) << played.run.output;
    EXPECT_NE(played.run.output.find("Debug: the level is won"), std::string::npos);
    EXPECT_EQ(played.run.output.find("ad_interstitial_start"), std::string::npos) << played.run.output;
    EXPECT_TRUE(played.journal.empty());
}

}  // namespace ads_testing
