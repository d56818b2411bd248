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

namespace {

namespace fs = std::filesystem;

std::string RunTitan(const fs::path& data, const std::string& args) {
    const std::string command = "XDG_DATA_HOME=" + data.string() + " XDG_CONFIG_HOME=" + data.string() + " " +
                                TITAN_BINARY + " --seed 1 " + args + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(SandboxPlayTest, ScriptedTapsTakeThrowAndStrike) {
    const fs::path data = fs::temp_directory_path() / ("titan-sandbox-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string source = TITAN_SOURCE_ROOT;
    const std::string out =
        RunTitan(data, "--headless --assets " + source + "/assets --frames 1100 --set " +
                           "debug.level_scene=Sandbox --taps " + source + "/tests/titan/Sandbox.taps");
    fs::remove_all(data);
    EXPECT_EQ(Count(out, "Titan: takes Crate2"), 1u) << out;
    EXPECT_EQ(Count(out, "Titan: StoneThrow with Crate2"), 1u);
    EXPECT_EQ(Count(out, "Titan: HandHit with Target1"), 1u);
    EXPECT_EQ(Count(out, "Titan: takes Crate1"), 1u);
    EXPECT_GE(Count(out, "SandboxTarget Target2: hit"), 1u);         // the thrown crate's landing
    EXPECT_GE(Count(out, "SandboxTarget Target1: hit for 15"), 1u);  // the hand's base damage
    EXPECT_NE(out.find("\"scene\":\"Sandbox\""), std::string::npos);
    EXPECT_NE(out.find("\"titanBusy\":false"), std::string::npos);
}

TEST(SandboxPlayTest, ABrokenTapScriptIsRefusedWithItsLine) {
    const fs::path data = fs::temp_directory_path() / ("titan-sandbox-bad-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path script = data / "bad.taps";
    std::ofstream(script) << "10 100 100\nten 5 5\n";
    const std::string out = RunTitan(data, "--headless --assets " + std::string(TITAN_SOURCE_ROOT) +
                                               "/assets --frames 5 --taps " + script.string());
    fs::remove_all(data);
    EXPECT_NE(out.find("bad.taps:2"), std::string::npos) << out;
}

}  // namespace
