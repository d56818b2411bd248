// Levels 1 to 3 played by the real program: each loads its settlement and its humans come; a Titan left
// alone is worn down by archers and spear throwers and loses.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string RunTitan(const std::string& args) {
    const fs::path data = fs::temp_directory_path() / ("titan-levels-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string command = "XDG_DATA_HOME=" + data.string() + " XDG_CONFIG_HOME=" + data.string() + " " +
                                TITAN_BINARY + " --headless --assets " + std::string(TITAN_SOURCE_ROOT) +
                                "/assets " + args + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    fs::remove_all(data);
    return out;
}

TEST(LevelPlayTest, ATitanLeftAloneLosesLevelOne) {
    const std::string out = RunTitan("--level 1 --frames 12000");
    EXPECT_NE(out.find("\"scene\":\"Level1\""), std::string::npos) << out;
    EXPECT_NE(out.find("Screens: go to LevelDefeatScreen"), std::string::npos) << out;
    EXPECT_NE(out.find("\"titanHealth\":0"), std::string::npos) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

TEST(LevelPlayTest, LevelsTwoAndThreeLoadTheirSettlementAndHurtTheTitan) {
    for (int level : {2, 3}) {
        const std::string out = RunTitan("--level " + std::to_string(level) + " --frames 1800");
        EXPECT_NE(out.find("\"scene\":\"Level" + std::to_string(level) + "\""), std::string::npos) << out;
        EXPECT_EQ(out.find("\"titanHealth\":1000"), std::string::npos) << "the humans attack: " << out;
        EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    }
}

}  // namespace
