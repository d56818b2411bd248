#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

using engine::DataFolder;
using testing_support::TempFolder;

TEST(SafeNames, OnlyRelativeNamesInsideTheFolderAreAccepted) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {
        {"level_data_storage.dat", true},
        {"journal/ads.jsonl", true},
        {"a.b.c", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../outside.dat", false},
        {"journal/../../x", false},
        {"a//b", false},
        {"./a", false},
        {"a/", false},
        {"a/./b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::IsSafeRelativeName(c.name), c.ok) << c.name;
    EXPECT_FALSE(engine::IsSafeRelativeName(std::string_view("a\0b", 3)));
}

TEST(DataFolderTest, WritesReadsListsAndDeletes) {
    TempFolder temp;
    DataFolder folder(temp.Path() / "data");  // made on first write
    EXPECT_FALSE(folder.Read("a.dat"));
    ASSERT_TRUE(folder.Write("a.dat", "first version, rather long"));
    ASSERT_TRUE(folder.Write("a.dat", "short"));  // no stale bytes of the longer text remain
    ASSERT_TRUE(folder.Write("journal/ads.jsonl", "{}\n"));
    EXPECT_EQ(folder.Read("a.dat").value_or(""), "short");
    EXPECT_EQ(folder.List(), std::vector<std::string>{"a.dat"});
    EXPECT_EQ(folder.List("journal"), std::vector<std::string>{"ads.jsonl"});
    EXPECT_TRUE(folder.Delete("a.dat"));
    EXPECT_TRUE(folder.Delete("a.dat"));  // already gone: still fine
    EXPECT_FALSE(folder.Exists("a.dat"));
}

TEST(DataFolderTest, RefusesNamesThatLeaveTheFolder) {
    TempFolder temp;
    DataFolder folder(temp.Path() / "data");
    engine::LogCapture logs;
    EXPECT_FALSE(folder.Write("../escaped.dat", "x"));
    EXPECT_FALSE(folder.Write(temp.Path().string() + "/abs.dat", "x"));
    EXPECT_FALSE(folder.Read("../../etc/passwd"));
    EXPECT_FALSE(folder.Delete(".."));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "escaped.dat"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "abs.dat"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 4u);
}

TEST(DataFolderTest, JournalsAppendWholeLines) {
    TempFolder temp;
    DataFolder folder(temp.Path());
    engine::LogCapture logs;
    EXPECT_TRUE(folder.AppendLine("journal/ads.jsonl", R"({"call":"Init"})"));
    EXPECT_TRUE(folder.AppendLine("journal/ads.jsonl", R"({"call":"Show"})"));
    EXPECT_FALSE(folder.AppendLine("journal/ads.jsonl", "two\nlines"));
    EXPECT_FALSE(folder.AppendLine("../outside.jsonl", "x"));
    EXPECT_EQ(folder.Read("journal/ads.jsonl").value_or(""), "{\"call\":\"Init\"}\n{\"call\":\"Show\"}\n");
}

TEST(DataFolderTest, MoveAsideKeepsTheDamagedFile) {
    TempFolder temp;
    DataFolder folder(temp.Path());
    ASSERT_TRUE(folder.Write("save.dat", "garbage"));
    ASSERT_TRUE(folder.MoveAside("save.dat"));
    EXPECT_FALSE(folder.Exists("save.dat"));
    EXPECT_EQ(folder.Read("save.dat.corrupt").value_or(""), "garbage");
}

TEST(DataFolderTest, DefaultRootFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DataFolder::DefaultRoot(), std::filesystem::path("/tmp/xdg-test/titan"));
    setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    EXPECT_NE(DataFolder::DefaultRoot(), std::filesystem::path("relative/not/allowed/titan"));
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// A record whose every byte tells which version wrote it, so a mixture or a cut is visible.
std::string Version(int n) {
    const char fill = static_cast<char>('A' + n % 26);  // never a letter of "end"
    return std::string("v") + fill + std::string(20000 + (n % 7) * 3000, fill) + "end";
}

bool IsWholeVersion(const std::string& text) {
    if (text.size() < 5 || text[0] != 'v' || !text.ends_with("end"))
        return false;
    const char fill = text[1];
    return text.find_first_not_of(fill, 2) == text.size() - 3;
}

TEST(AtomicWrite, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    TempFolder temp;
    const auto target = temp.Path() / "save.dat";
    ASSERT_TRUE(engine::WriteFileAtomic(target, Version(0)));
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int killedMidWrite = 0;
    int replaced = 0;
    std::string previous = Version(0);
    for (int round = 1; round <= 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = round * 1000;; ++n)
                engine::WriteFileAtomic(target, Version(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::ifstream in(target, std::ios::binary);
        ASSERT_TRUE(in) << "the file vanished in round " << round;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(IsWholeVersion(text)) << "round " << round << ": " << text.size() << " bytes";
        replaced += text != previous;
        previous = text;
        DataFolder folder(temp.Path());
        EXPECT_EQ(folder.List(), std::vector<std::string>{"save.dat"});  // leftovers are not listed
        killedMidWrite += static_cast<int>(folder.RemoveLeftoverTemporaries());
    }
    // Most kills land inside a write (a temporary file is left behind); the check above covers them all.
    RecordProperty("killed_mid_write", killedMidWrite);
    RecordProperty("replaced", replaced);
    EXPECT_GT(replaced, 0);  // the writers did get through, so both outcomes were exercised
    DataFolder folder(temp.Path());
    EXPECT_EQ(folder.RemoveLeftoverTemporaries(), 0u);
}

}  // namespace
