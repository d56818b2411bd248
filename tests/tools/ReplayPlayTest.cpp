// Replays played by the real program: a game the automatic player recorded plays back with the world
// following it frame by frame; a recording made by the release build plays back in this build; a
// recording whose taps were changed fails at the first fingerprint that differs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = testing_support::SourceDir() + "/assets";

testing_support::TitanRun Titan(const std::string& args) {
    const fs::path home = testing_support::FreshFolder("replay-home");
    auto run = testing_support::RunTitan(testing_support::Args("--assets " + kAssets + " " + args), home);
    fs::remove_all(home);
    return run;
}

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ReplayPlayTest, ABotGameReplaysFrameByFrame) {
    const fs::path dir = testing_support::FreshFolder("replays");
    for (const auto& [level, seed] : {std::pair{1, 3}, std::pair{2, 5}, std::pair{3, 11}}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const fs::path file = dir / ("level" + std::to_string(level) + ".replay");
        const auto recorded = Titan("bot --level " + std::to_string(level) + " --seed " +
                                    std::to_string(seed) + " --record " + file.string());
        ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
        ASSERT_NE(recorded.output.find("\"won\":true"), std::string::npos) << recorded.output;
        const std::string text = Read(file);
        EXPECT_NE(text.find("seed " + std::to_string(seed) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("level " + std::to_string(level) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("input "), std::string::npos) << text;

        const auto replayed = Titan("--headless --replay " + file.string());
        EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
        EXPECT_NE(replayed.output.find("frames follow the recording"), std::string::npos) << replayed.output;
        // The replay ends where the recording did: on the win.
        EXPECT_NE(replayed.output.find("\"humansLeft\":[]"), std::string::npos) << replayed.output;
    }
    fs::remove_all(dir);
}

// Made by scripts/record_replays.sh with the release build; re-record it when the game's play changes
// on purpose (levels, physics).
TEST(ReplayPlayTest, AReleaseBuildRecordingReplaysInThisBuild) {
    const std::string file = testing_support::SourceDir() + "/tests/fixtures/replays/Level2-release.replay";
    const auto replayed = Titan("--headless --replay " + file);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("frames follow the recording"), std::string::npos) << replayed.output;
}

TEST(ReplayPlayTest, AChangedTapFailsAtTheFirstFrameThatDiffers) {
    const std::string original =
        Read(testing_support::SourceDir() + "/tests/fixtures/replays/Level2-release.replay");
    // Every tap moved to the screen's corner: the first strike at the armory never comes.
    std::istringstream lines(original);
    std::ostringstream changed;
    int firstInput = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string key, type, id;
        int frame = 0;
        if (fields >> key >> frame >> type >> id && key == "input") {
            if (!firstInput)
                firstInput = frame;
            line = "input " + std::to_string(frame) + " " + type + " " + id + " 5 5";
        }
        changed << line << "\n";
    }
    ASSERT_GT(firstInput, 0);
    const fs::path dir = testing_support::FreshFolder("replay-changed");
    const fs::path file = dir / "changed.replay";
    std::ofstream(file) << changed.str();
    const auto replayed = Titan("--headless --replay " + file.string());
    fs::remove_all(dir);
    EXPECT_EQ(replayed.exitCode, 1) << replayed.output;
    const int expected = (firstInput / 60 + 1) * 60;  // the first check after the first changed tap
    EXPECT_NE(replayed.output.find("Replay: the world differs from the recording at frame " +
                                   std::to_string(expected) + " "),
              std::string::npos)
        << replayed.output;

    const fs::path broken = testing_support::FreshFolder("replay-broken") / "broken.replay";
    std::ofstream(broken) << "titan-replay 1\nseed 1\ninput 5 down 0 1\n";
    const auto refused = Titan("--headless --replay " + broken.string());
    fs::remove_all(broken.parent_path());
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("broken.replay: line 3: expected \"input"), std::string::npos)
        << refused.output;
}

}  // namespace
