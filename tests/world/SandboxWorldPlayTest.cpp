// The world's sandbox played by the real program with a tap script: a tree uprooted, swung twice and
// thrown, a barrel of TNT thrown, a cannon's three shots and its throw, a shark snatched from the sea
// and a slam on the island.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string RunTitan(const fs::path& data, const std::string& args) {
    const std::string command = "XDG_DATA_HOME=" + data.string() + " XDG_CONFIG_HOME=" + data.string() + " " +
                                TITAN_BINARY + " " + args + " 2>&1";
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

TEST(SandboxWorldPlayTest, ScriptedTapsPlayEveryKind) {
    const fs::path data = fs::temp_directory_path() / ("titan-sandbox-world-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string source = TITAN_SOURCE_ROOT;
    const std::string out =
        RunTitan(data, "--headless --assets " + source + "/assets --frames 2200 --scene " +
                           "SandboxWorld --taps " + source + "/tests/world/SandboxWorld.taps");
    fs::remove_all(data);
    EXPECT_EQ(Count(out, "Titan: takes Tree\n"), 1u) << out;
    EXPECT_EQ(Count(out, "Titan: TreeHit with Tree\n"), 2u);
    EXPECT_EQ(Count(out, "Titan: TreeThrow with Tree\n"), 1u);
    EXPECT_GE(Count(out, "SandboxTarget Target1: hit"), 2u);  // the two swings
    EXPECT_EQ(Count(out, "Titan: TNTThrow with TNT"), 1u);
    EXPECT_GE(Count(out, "SandboxTarget Target2: hit"), 1u);  // the barrel's explosion
    EXPECT_EQ(Count(out, "Titan: CannonShoot with Cannon"), 3u);
    EXPECT_EQ(Count(out, "Titan: CannonThrow with Cannon"), 1u);
    EXPECT_EQ(Count(out, "Titan: takes Shark"), 1u);
    EXPECT_EQ(Count(out, "Titan: SharkThrow with Shark"), 1u);
    EXPECT_EQ(Count(out, "Titan: HandHit with Island"), 1u);
    EXPECT_NE(out.find("\"treesDestroyed\":1"), std::string::npos);
    EXPECT_NE(out.find("\"scene\":\"SandboxWorld\""), std::string::npos);
    EXPECT_NE(out.find("\"titanBusy\":false"), std::string::npos);
}

}  // namespace
