// The world's sandbox played by the real program with a tap script: a tree uprooted, swung twice and
// thrown, a barrel of TNT thrown, a cannon's three shots and its throw, a shark snatched from the sea
// and a slam on the island.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(SandboxWorldPlayTest, ScriptedTapsPlayEveryKind) {
    const std::filesystem::path data = testing_support::FreshFolder("sandbox-world");
    const std::string source = testing_support::SourceDir();
    const testing_support::TitanRun run = testing_support::RunTitan(
        testing_support::Args("--headless --seed 1 --assets " + source +
                              "/assets --frames 2200 --scene SandboxWorld " + "--taps " + source +
                              "/tests/world/SandboxWorld.taps"),
        data);
    std::filesystem::remove_all(data);
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 0) << out;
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
