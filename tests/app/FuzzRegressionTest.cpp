// Every input a fuzz target once stopped on, fed again to that target's code in the normal build:
// tests/fixtures/fuzz/<target>/ holds them (name each file after what it broke).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

// The fuzz targets' entry points, renamed by tests/app/CMakeLists.txt so that they can share a program.
#define TITAN_FUZZ_ENTRY(name) extern "C" int name(const uint8_t* data, size_t size);
TITAN_FUZZ_ENTRY(FuzzScene)
TITAN_FUZZ_ENTRY(FuzzTemplate)
TITAN_FUZZ_ENTRY(FuzzSave)
TITAN_FUZZ_ENTRY(FuzzSettings)
TITAN_FUZZ_ENTRY(FuzzTaps)
TITAN_FUZZ_ENTRY(FuzzAnimator)
TITAN_FUZZ_ENTRY(FuzzPrivacy)
TITAN_FUZZ_ENTRY(FuzzAnalytics)
TITAN_FUZZ_ENTRY(FuzzMopub)
TITAN_FUZZ_ENTRY(FuzzReplay)

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* folder;
    int (*run)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"scene", FuzzScene}, {"template", FuzzTemplate}, {"save", FuzzSave},       {"settings", FuzzSettings},
    {"taps", FuzzTaps},   {"animator", FuzzAnimator}, {"privacy", FuzzPrivacy}, {"analytics", FuzzAnalytics},
    {"mopub", FuzzMopub}, {"replay", FuzzReplay}};

TEST(FuzzRegressionTest, EveryFindingIsReadWithoutACrash) {
    int replayed = 0;
    for (const Target& target : kTargets) {
        const fs::path folder =
            fs::path(testing_support::SourceDir()) / "tests/fixtures/fuzz" / target.folder;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            const std::string input = bytes.str();
            EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
