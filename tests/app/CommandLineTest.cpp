// The command line refuses what it cannot honour, and the list of settings agrees with its documents.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "app/SettingKeys.h"
#include "engine/platform/Files.h"
#include "support/EngineFixture.h"

namespace {

// Feeds argument lists to the program's parser and checks its refusals and its seeds, then
// compares the declared setting keys with the example file and the docs. A result with an exitCode
// is a refusal; one without it carries usable options. The example file may leave declared keys
// out, while the docs table must match them exactly. Parse takes its arguments by value because
// argv points into those strings, which have to stay in place until the parser returns.
app::ParseResult Parse(std::vector<std::string> args) {
    // Takes the place of the program name in argv[0]. It goes in before any pointer is taken,
    // since an insertion moves the strings.
    args.insert(args.begin(), "titan");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, WhatCannotBeHonouredIsAnErrorNotAQuietDefault) {
    // The two ends of the seed's range are covered by -1 and by 18446744073709551616, which is
    // 2^64 and so one more than 64 bits hold.
    const std::vector<std::vector<std::string>> refused = {
        {"--headless", "--level", "0"},
        {"--headless", "--level", "-1"},
        {"--headless", "--level", "100001"},
        {"--headless", "--frames", "-5"},
        {"--headless", "--taps", "/tmp"},
        {"--headless", "--taps", "/no/such/script.taps"},
        {"--headless", "--set", "no_such.setting=1"},
        {"--headless", "--set", "secrets.=1"},
        {"--headless", "--set", "platform"},
        {"--headless", "--set", "secrets.mopub_sdk_key:VALUE"},
        {"--headless", "--screenshot", "out.png"},
        {"--headless", "--seed", "-1"},
        {"--headless", "--seed", "18446744073709551616"},
        {"--headless", "--seed", "7x"},
    };
    for (const auto& args : refused) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const app::ParseResult result = Parse(args);
        // Both captures end here, before the first check, so that a failure message is printed and
        // not swallowed.
        const std::string said =
            testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        // Reads entries 1 and 2, so a new case needs at least three entries.
        SCOPED_TRACE(args[1] + " " + args[2]);
        ASSERT_TRUE(result.exitCode.has_value());
        EXPECT_NE(*result.exitCode, 0);
        EXPECT_FALSE(said.empty());
        // One case puts VALUE behind a secret's name with a colon instead of an equals sign; the
        // error may not repeat it.
        EXPECT_EQ(said.find("VALUE"), std::string::npos) << said;
    }
}

TEST(CommandLineTest, ASeedIsFreshUnlessGiven) {
    // This seed is 2^64 - 1, the largest that fits.
    const app::ParseResult given = Parse({"--headless", "--seed", "18446744073709551615", "--level", "3"});
    ASSERT_FALSE(given.exitCode);
    EXPECT_EQ(given.options.seed, 18446744073709551615ull);
    EXPECT_FALSE(given.options.seedFromEntropy);
    EXPECT_EQ(given.options.level, 3);
    std::set<uint64_t> drawn;
    for (int i = 0; i < 5; ++i) {
        const app::ParseResult fresh = Parse({"--headless", "--set", "debug.win_level_after_frames=5"});
        ASSERT_FALSE(fresh.exitCode);
        EXPECT_TRUE(fresh.options.seedFromEntropy);
        drawn.insert(fresh.options.seed);
    }
    EXPECT_EQ(drawn.size(), 5u);
}

// Gathers the full dotted names of all settings below node, so {"a": {"b": 1, "_c": 2}} gives just
// a.b. A list counts as one leaf, an empty object adds nothing, and a name with a leading
// underscore drops everything under it.
void CollectLeaves(const nlohmann::json& node, const std::string& prefix, std::set<std::string>& out) {
    for (const auto& [name, child] : node.items()) {
        if (name.starts_with("_"))
            continue;  // comments
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (child.is_object())
            CollectLeaves(child, key, out);
        else
            out.insert(key);
    }
}

TEST(SettingKeysTest, TheExampleFileAndTheDocsAgreeWithTheDeclaredKeys) {
    const std::string root = testing_support::SourceDir();
    std::set<std::string> declared;
    for (const app::SettingKey& k : app::KnownSettingKeys())
        declared.insert(std::string(k.key));
    // Every key of the example file is one the program reads (keys whose default depends on the run,
    // the window's size say, may stay out of it).
    std::set<std::string> example;
    CollectLeaves(
        nlohmann::json::parse(engine::ReadWholeFile(root + "/assets/settings.example.json").value()), "",
        example);
    for (const std::string& key : example)
        EXPECT_TRUE(app::IsKnownSettingKey(key)) << key << " (assets/settings.example.json) is not declared";
    // The settings table of docs/platform.md names each declared key (or family) in its first column,
    // and nothing else.
    const std::string docs = engine::ReadWholeFile(root + "/docs/platform.md").value();
    std::set<std::string> documented;
    std::istringstream lines(docs);
    bool inSettings = false;
    for (std::string line; std::getline(lines, line);) {
        // Any heading line sets the flag anew, so the section ends at the next heading of whatever
        // level.
        if (line.starts_with("#"))
            inSettings = line == "### Settings";
        if (!inSettings || !line.starts_with("| `"))
            continue;
        // Cuts out the text between the leading bar and the next " |", which is the first column.
        const std::string first = line.substr(1, line.find(" |", 1) - 1);
        // Walks the backticks in pairs, since one row may name several keys: a column with `a.b`,
        // `c.d` yields both.
        for (size_t at = first.find('`'); at != std::string::npos; at = first.find('`', at + 1)) {
            const size_t end = first.find('`', at + 1);
            documented.insert(first.substr(at + 1, end - at - 1));
            at = end;
        }
    }
    // Comparing whole sets catches a key missing from the docs as well as one that is documented
    // but not declared.
    EXPECT_EQ(documented, declared) << "docs/platform.md";
}

}  // namespace
