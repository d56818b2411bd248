// Levels 1 to 3 played by the real program: each loads its settlement and its humans come; a Titan left
// alone is worn down by archers and spear throwers and loses, and a player's taps (a committed script of
// aimed taps that follow the humans wherever they go) win level 1.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

namespace fs = std::filesystem;

// One headless run on the project's assets, in a data folder of its own; everything it printed.
// Without --seed a run draws a fresh seed; these checks were tuned on seed 1.
std::string RunTitan(const std::string& givenArgs) {
    const std::string args =
        givenArgs.find("--seed") == std::string::npos ? "--seed 1 " + givenArgs : givenArgs;
    const fs::path home = testing_support::FreshFolder("levels");
    const std::string assets = testing_support::SourceDir() + "/assets";
    std::string out =
        testing_support::RunTitan(testing_support::Args("--headless --assets " + assets + " " + args), home)
            .output;
    fs::remove_all(home);
    return out;
}

// Presses the main screen's start button; the level's play starts then.
const std::string kStartScript = testing_support::SourceDir() + "/tests/humans/StartLevel.taps";

TEST(LevelPlayTest, ATitanLeftAloneLosesLevelOne) {
    const std::string out = RunTitan("--level 1 --frames 12000 --taps " + kStartScript);
    EXPECT_NE(out.find("\"scene\":\"Level1\""), std::string::npos) << out;
    EXPECT_NE(out.find("Screens: go to LevelDefeatScreen"), std::string::npos) << out;
    EXPECT_NE(out.find("\"titanHealth\":0"), std::string::npos) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

TEST(LevelPlayTest, LevelsTwoAndThreeLoadTheirSettlementAndHurtTheTitan) {
    for (int level : {2, 3}) {
        const std::string out =
            RunTitan("--level " + std::to_string(level) + " --frames 1800 --taps " + kStartScript);
        EXPECT_NE(out.find("\"scene\":\"Level" + std::to_string(level) + "\""), std::string::npos) << out;
        EXPECT_EQ(out.find("\"titanHealth\":1000"), std::string::npos) << "the humans attack: " << out;
        EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    }
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

const std::string kWinScript = testing_support::SourceDir() + "/tests/humans/Level1Win.taps";

// The level is won after about 2300 to 4300 frames whatever the seed (all of seeds 1 to 120 win); the
// run leaves it plenty of room. Some seeds throw three humans and finish with stones.
TEST(LevelPlayTest, AimedTapsWinLevelOne) {
    for (int seed : {1, 7}) {
        const std::string out =
            RunTitan("--level 1 --frames 9000 --seed " + std::to_string(seed) + " --taps " + kWinScript);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_NE(out.find("\"scene\":\"Level1\""), std::string::npos) << out;
        EXPECT_GE(Count(out, "Titan: HitArmoryBuilding with Armory"), 3u) << out;
        EXPECT_GE(Count(out, "Titan: HitTowerBuilding with Tower"), 4u) << out;
        // The hands come back level in the world after each strike, so how many humans the script takes
        // before it turns to the stones varies with the seed.
        EXPECT_GE(Count(out, "Titan: HumanThrow with"), 3u) << out;
        EXPECT_EQ(Count(out, "Screens: go to LevelResultScreen"), 1u) << out;
        EXPECT_EQ(out.find("Screens: go to LevelDefeatScreen"), std::string::npos) << out;
        EXPECT_NE(out.find("\"screen\":\"LevelResultScreen\""), std::string::npos)
            << "the run ends on the win";
        EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    }
}

TEST(LevelPlayTest, ABrokenAimedTapIsRefusedWithItsFileAndLine) {
    const fs::path dir = testing_support::FreshFolder("aimed");
    const fs::path script = dir / "aimed.taps";
    std::ofstream(script) << "# fine\n"
                             "300 at Human+Animator 0 30\n"
                             "310 at Human-HumanShield lead 0.5\n"
                             "315 at Human 0 30 lead 0.25\n"
                             "320 at NoSuchClass\n"
                             "330 at\n"
                             "340 at Human 5\n"
                             "350 at Human+\n"
                             "360 at Human+Animator-Nope\n"
                             "370 at Human lead\n"
                             "380 at Human lead -1\n"
                             "390 at Human 0 30 lead 1 2\n";
    const std::string out = RunTitan("--level 1 --frames 5 --taps " + script.string());
    fs::remove_all(dir);
    for (int line = 5; line <= 12; ++line)
        EXPECT_NE(out.find("aimed.taps:" + std::to_string(line) + ":"), std::string::npos) << line << out;
    for (int line = 1; line <= 4; ++line)
        EXPECT_EQ(out.find("aimed.taps:" + std::to_string(line) + ":"), std::string::npos) << line << out;
    EXPECT_NE(out.find("unknown class \"NoSuchClass\""), std::string::npos) << out;
    EXPECT_NE(out.find("unknown class \"Nope\""), std::string::npos) << out;
}

TEST(LevelPlayTest, AnAimedTapWithNothingToAimAtIsSkipped) {
    // Before the game scene has a camera, and in a level without such objects, the taps are skipped.
    const fs::path dir = testing_support::FreshFolder("aimed-none");
    const fs::path script = dir / "none.taps";
    std::ofstream(script) << "2 at Human\n250 at SandboxCrate 0 30\n";
    const std::string out =
        RunTitan("--level 1 --frames 260 --set debug.taps_verbose=true --taps " + script.string());
    fs::remove_all(dir);
    EXPECT_NE(out.find("none.taps:1: frame 2 at Human: skipped, no main camera"), std::string::npos) << out;
    EXPECT_NE(out.find("none.taps:2: frame 250 at SandboxCrate: skipped, nothing on screen matches"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    EXPECT_NE(out.find("\"frames\":260"), std::string::npos) << out;
}

// The pixel an aimed tap went to, from its verbose log line ("...: Name at (x, y)").
std::optional<std::pair<float, float>> AimedPixel(const std::string& out, const std::string& line) {
    const size_t at = out.find(line);
    if (at == std::string::npos)
        return std::nullopt;
    const size_t open = out.find(" at (", at + line.size());
    std::pair<float, float> pixel;
    if (open == std::string::npos ||
        std::sscanf(out.c_str() + open, " at (%f, %f)", &pixel.first, &pixel.second) != 2)
        return std::nullopt;
    return pixel;
}

TEST(LevelPlayTest, ALeadingTapAimsAheadOfAWalkingHuman) {
    // Two taps in one frame at the same wandering human (the one nearest the centre): the leading one
    // goes where it will be a second later.
    const fs::path dir = testing_support::FreshFolder("aimed-lead");
    const fs::path script = dir / "lead.taps";
    std::ofstream(script) << "4 press StartButton\n600 at Human+Animator\n600 at Human+Animator lead 1\n";
    // Tap frames count from the game scene's first frame; the frames the start-up waiters take come before.
    const std::string out =
        RunTitan("--level 1 --frames 620 --set debug.taps_verbose=true --taps " + script.string());
    fs::remove_all(dir);
    const auto plain = AimedPixel(out, "lead.taps:2: frame 600 at Human+Animator: ");
    const auto ahead = AimedPixel(out, "lead.taps:3: frame 600 at Human+Animator lead 1: ");
    ASSERT_TRUE(plain && ahead) << out;
    EXPECT_GT(std::hypot(ahead->first - plain->first, ahead->second - plain->second), 20.0f) << out;
}

}  // namespace
