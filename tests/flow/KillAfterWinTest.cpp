// Progress outlives a crash: the program is killed with SIGKILL right after a level is won, and the next
// start continues from the next level.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs titan with the data folder `data`; output goes to `out`.
pid_t Spawn(const fs::path& data, const std::vector<std::string>& args, const fs::path& out) {
    return testing_support::SpawnTitan(args, data, out);
}

TEST(KillAfterWinTest, TheNextStartContinuesFromTheNextLevel) {
    const fs::path root = testing_support::FreshFolder("kill");
    const std::string assets = testing_support::SourceDir() + "/assets";
    const fs::path save = root / "titan" / "level_data_storage.dat";

    const pid_t first = Spawn(root,
                              {"--headless", "--assets", assets, "--frames", "100000000", "--set",
                               "debug.win_level_after_frames=30"},
                              root / "first.txt");
    ASSERT_GT(first, 0);
    // The win's result step moves the counter 2 s (120 frames) later and saves at the end of that frame.
    bool advanced = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!advanced && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        advanced = fs::exists(save) && Slurp(save).find("\"CurrentLevel\": 2") != std::string::npos;
    }
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(advanced) << Slurp(root / "first.txt");
    EXPECT_TRUE(WIFSIGNALED(status));

    const pid_t second =
        Spawn(root, {"--headless", "--assets", assets, "--frames", "10"}, root / "second.txt");
    waitpid(second, &status, 0);
    const std::string out = Slurp(root / "second.txt");
    EXPECT_NE(out.find("\"level\":2"), std::string::npos) << out;
    fs::remove_all(root);
}

TEST(QuitSignalTest, SigtermQuitsCleanlyAndSavesWhatMustBeSaved) {
    const fs::path root = testing_support::FreshFolder("term");
    const std::string assets = testing_support::SourceDir() + "/assets";
    const pid_t pid =
        Spawn(root, {"--headless", "--assets", assets, "--frames", "100000000"}, root / "out.txt");
    // The group id is stored once the game has started (start-up writes other preferences before that).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!fs::exists(root / "titan" / "prefs.json") ||
            Slurp(root / "titan" / "prefs.json").find("GroupId_Key") == std::string::npos) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string out = Slurp(root / "out.txt");
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_TRUE(fs::exists(root / "titan" / "player_data_storage.dat")) << "saved on quit";
    EXPECT_NE(out.find("\"frames\""), std::string::npos) << "the summary is printed";
    fs::remove_all(root);
}

// A run on one data folder at a time; and a level that cannot be loaded ends a headless run with a
// failing status instead of leaving it on the loading screen for ever.
TEST(ProcessTest, ASecondInstanceOnTheFolderAndAnUnloadableLevelAreErrors) {
    const fs::path root = testing_support::FreshFolder("second");
    const std::string assets = testing_support::SourceDir() + "/assets";
    const pid_t first = Spawn(
        root, {"--headless", "--seed", "1", "--assets", assets, "--frames", "100000000"}, root / "first.txt");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(root / "titan" / "prefs.json") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    int status = 0;
    const pid_t second =
        Spawn(root, {"--headless", "--seed", "1", "--assets", assets, "--frames", "10"}, root / "second.txt");
    waitpid(second, &status, 0);
    std::string out = Slurp(root / "second.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << out;
    EXPECT_NE(out.find("another titan (process " + std::to_string(first) + ") is using the data folder"),
              std::string::npos)
        << out;
    kill(first, SIGKILL);
    waitpid(first, &status, 0);

    const pid_t unloadable = Spawn(
        root,
        {"--headless", "--seed", "1", "--assets", assets, "--scene", "Nowhere", "--frames", "100000000"},
        root / "unloadable.txt");
    waitpid(unloadable, &status, 0);
    out = Slurp(root / "unloadable.txt");
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 3) << out;
    EXPECT_NE(out.find("titan: level 1 (scene 'Nowhere') cannot be loaded"), std::string::npos) << out;
    fs::remove_all(root);
}

}  // namespace
