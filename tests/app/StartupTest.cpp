// The real program starts through the start-up scene: a game scene that cannot load ends a headless run
// at once with status 1 and says why, instead of waiting at 100 % for ever.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Args;
using testing_support::FreshFolder;
using testing_support::RunTitan;

TEST(StartupTest, AGameSceneThatCannotLoadEndsTheRunWithAnError) {
    const fs::path root = FreshFolder("startup");
    fs::copy(fs::path(testing_support::SourceDir()) / "assets", root / "assets", fs::copy_options::recursive);
    std::ofstream(root / "assets" / "scenes" / "Game.json")
        << R"({"objects": [{"name": "X", "components": [{"class": "Nope"}]}]})";
    const auto run = RunTitan(Args("--headless --seed 1 --frames 600 --assets " + (root / "assets").string()),
                              root / "home");
    fs::remove_all(root);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("CoreLoader: start-up stopped: the game scene (build index 1) could not be loaded"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"startupError\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\"frames\":600"), std::string::npos) << "it does not wait the run out";
}

TEST(StartupTest, AHeadlessRunReachesTheGameSceneWithinAFewFrames) {
    const fs::path home = FreshFolder("startup-ok");
    // Each start-up waiter (geo, consent, milestones) holds start-up for the frame after it is done.
    const auto run = RunTitan(Args("--headless --seed 1 --level 2 --frames 10 --assets " +
                                   testing_support::SourceDir() + "/assets"),
                              home);
    fs::remove_all(home);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\"level\":2"), std::string::npos)
        << "--level applies to the handed-over game" << run.output;
    EXPECT_NE(run.output.find("\"scene\":\"Level2\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Start-up: the first interactive frame came"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
