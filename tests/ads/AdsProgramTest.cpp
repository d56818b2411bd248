// The real program with the mediation back end: the level's end shows an interstitial through the ad
// front, the start-up waiter and the SDK's stand-in, and no key from the settings file reaches its output
// or the journal. With the default back end (the simulator) nothing is shown or journalled.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

// A headless run whose settings file holds every MoPub key and `backend`; every level is won two seconds in.
ProgramRun PlayWithBackend(const std::string& backend) {
    const fs::path home = testing_support::FreshFolder("ads-" + backend);
    fs::create_directories(home / "titan");
    std::ofstream(home / "titan" / "settings.json") << MoPubSettings(backend);
    ProgramRun result;
    result.run = testing_support::RunTitan(
        testing_support::Args("--headless --frames 700 --set debug.win_level_after_frames=120 --assets " +
                              testing_support::SourceDir() + "/assets"),
        home);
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

TEST(AdsProgramTest, TheSimulatorShowsNoInterstitial) {
    const ProgramRun played = PlayWithBackend("simulator");
    ASSERT_EQ(played.run.exitCode, 0) << played.run.output;
    EXPECT_NE(played.run.output.find("Debug: the level is won"), std::string::npos);
    EXPECT_EQ(played.run.output.find("ad_interstitial_start"), std::string::npos) << played.run.output;
    EXPECT_TRUE(played.journal.empty());
}

}  // namespace ads_testing
