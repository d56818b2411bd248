// The real program starts through the start-up scene: a game scene that cannot load ends a headless run
// at once with status 1 and says why, instead of waiting at 100 % for ever.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
};

RunResult RunTitan(const fs::path& assets, const fs::path& data, const std::string& args) {
    const std::string command = "XDG_DATA_HOME=" + data.string() + " XDG_CONFIG_HOME=" + data.string() +
                                " XDG_CACHE_HOME=" + data.string() + " " + TITAN_BINARY +
                                " --headless --assets " + assets.string() + " " + args + " 2>&1";
    RunResult run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.out.append(buffer, n);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

TEST(StartupTest, AGameSceneThatCannotLoadEndsTheRunWithAnError) {
    const fs::path root = fs::temp_directory_path() / ("titan-startup-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(TITAN_SOURCE_ROOT) / "assets", root / "assets", fs::copy_options::recursive);
    std::ofstream(root / "assets" / "scenes" / "Game.json")
        << R"({"objects": [{"name": "X", "components": [{"class": "Nope"}]}]})";
    const RunResult run = RunTitan(root / "assets", root / "data", "--frames 600");
    fs::remove_all(root);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(
        run.out.find("CoreLoader: start-up stopped: the game scene (build index 1) could not be loaded"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"startupError\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"frames\":600"), std::string::npos) << "it does not wait the run out";
}

TEST(StartupTest, AHeadlessRunReachesTheGameSceneWithinAFewFrames) {
    const fs::path data = fs::temp_directory_path() / ("titan-startup-ok-" + std::to_string(getpid()));
    fs::remove_all(data);
    const RunResult run = RunTitan(fs::path(TITAN_SOURCE_ROOT) / "assets", data, "--level 2 --frames 8");
    fs::remove_all(data);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("\"level\":2"), std::string::npos)
        << "--level applies to the handed-over game" << run.out;
    EXPECT_NE(run.out.find("\"scene\":\"Level2\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Start-up: the first interactive frame came"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
}

}  // namespace
