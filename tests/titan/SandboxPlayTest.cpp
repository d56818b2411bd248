// The Sandbox level played the way a player would, by the real program with a tap script: taps become
// takes, throws and strikes, and the hits hurt the targets.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

namespace fs = std::filesystem;

// Puts a fixed seed in front of the arguments so that runs repeat, and hands back only the
// program's text output.
std::string RunTitan(const fs::path& data, const std::string& args) {
    return testing_support::RunTitan(testing_support::Args("--seed 1 " + args), data).output;
}

// Counts plain substrings, moving on by one character after a match, so overlapping matches count
// too: "aa" occurs twice in "aaa". A longer name that begins with the searched text also counts.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The program runs as a separate process, so its log lines and final state are all that can be
// checked. Takes and actions must appear exactly once; hits need only appear at least once.
TEST(SandboxPlayTest, ScriptedTapsTakeThrowAndStrike) {
    const fs::path data = testing_support::FreshFolder("sandbox");
    const std::string source = testing_support::SourceDir();
    const std::string out =
        RunTitan(data, "--headless --assets " + source + "/assets --frames 1100 --set " +
                           "debug.level_scene=Sandbox --taps " + source + "/tests/titan/Sandbox.taps");
    // The output is already in memory, so the folder can go before the checks and is not left
    // behind when one fails.
    fs::remove_all(data);
    EXPECT_EQ(Count(out, "Titan: takes Crate2"), 1u) << out;
    EXPECT_EQ(Count(out, "Titan: StoneThrow with Crate2"), 1u);
    EXPECT_EQ(Count(out, "Titan: HandHit with Target1"), 1u);
    EXPECT_EQ(Count(out, "Titan: takes Crate1"), 1u);
    EXPECT_GE(Count(out, "SandboxTarget Target2: hit"), 1u);         // the thrown crate's landing
    EXPECT_GE(Count(out, "SandboxTarget Target1: hit for 15"), 1u);  // the hand's base damage
    EXPECT_NE(out.find("\"scene\":\"Sandbox\""), std::string::npos);
    // The last scripted action has ended by the final frame and did not leave the Titan stuck.
    EXPECT_NE(out.find("\"titanBusy\":false"), std::string::npos);
}

TEST(SandboxPlayTest, ABrokenTapScriptIsRefusedWithItsLine) {
    const fs::path data = testing_support::FreshFolder("sandbox-bad");
    const fs::path script = data / "bad.taps";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the program starts.
    std::ofstream(script) << "10 100 100\nten 5 5\n";
    const std::string out = RunTitan(data, "--headless --assets " + testing_support::SourceDir() +
                                               "/assets --frames 5 --taps " + script.string());
    fs::remove_all(data);
    EXPECT_NE(out.find("bad.taps:2"), std::string::npos) << out;
}

}  // namespace
