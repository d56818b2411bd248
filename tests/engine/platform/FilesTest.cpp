/*
 * Checks the data folder against the real file system, with each test that touches the disk
 * working in a temporary folder of its own or on paths it only reads. Names are vetted before use,
 * damaged files are moved aside, and whole-file writes must leave either the old or the new
 * content. The tests about crashes and locks fork a child process, let it write or hold a lock,
 * and then look at what remains once it has ended.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// Every part between slashes must be a real name: an empty part, "." or ".." makes the whole name
// unacceptable, wherever it stands.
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
    // The length of 3 keeps the nul inside the name. Passed as a C string it would end at "a",
    // which is an acceptable name.
    EXPECT_FALSE(engine::IsSafeRelativeName(std::string_view("a\0b", 3)));
}

TEST(DataFolderTest, WritesReadsListsAndDeletes) {
    TempFolder temp;
    DataFolder folder(temp.Path() / "data");  // made on first write
    // Reading before the folder exists gives an empty result and no failure.
    EXPECT_FALSE(folder.Read("a.dat"));
    ASSERT_TRUE(folder.Write("a.dat", "first version, rather long"));
    ASSERT_TRUE(folder.Write("a.dat", "short"));  // no stale bytes of the longer text remain
    ASSERT_TRUE(folder.Write("journal/ads.jsonl", "{}\n"));
    EXPECT_EQ(folder.Read("a.dat").value_or(""), "short");
    // The list holds the files directly in the folder; the journal subfolder is not among them and
    // has to be listed by name.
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
    // An absolute path is refused even though it points into the temporary folder.
    EXPECT_FALSE(folder.Write(temp.Path().string() + "/abs.dat", "x"));
    EXPECT_FALSE(folder.Read("../../etc/passwd"));
    EXPECT_FALSE(folder.Delete(".."));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "escaped.dat"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "abs.dat"));
    // One error for each refused call: two writes, one read and one delete.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 4u);
}

TEST(DataFolderTest, JournalsAppendWholeLines) {
    TempFolder temp;
    DataFolder folder(temp.Path());
    engine::LogCapture logs;
    EXPECT_TRUE(folder.AppendLine("journal/ads.jsonl", R"({"call":"Init"})"));
    EXPECT_TRUE(folder.AppendLine("journal/ads.jsonl", R"({"call":"Show"})"));
    // A line break inside the text would turn one record into two, so the call fails and writes
    // nothing, as the final content shows.
    EXPECT_FALSE(folder.AppendLine("journal/ads.jsonl", "two\nlines"));
    EXPECT_FALSE(folder.AppendLine("../outside.jsonl", "x"));
    EXPECT_EQ(folder.Read("journal/ads.jsonl").value_or(""), "{\"call\":\"Init\"}\n{\"call\":\"Show\"}\n");
}

TEST(DataFolderTest, EachDamageIsKeptUnderItsOwnNameUpToABound) {
    TempFolder temp;
    DataFolder folder(temp.Path());
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(folder.Write("save.dat", "garbage " + std::to_string(n)));
        // Arguments are the file, the suffix and how many set-aside copies to keep. The first copy
        // has no number and later ones count from 2.
        EXPECT_EQ(folder.MoveAside("save.dat", ".corrupt", 3).value_or(""),
                  n == 1 ? std::string("save.dat.corrupt") : "save.dat.corrupt." + std::to_string(n));
        EXPECT_FALSE(folder.Exists("save.dat"));
    }
    // Seven copies were made and three are kept, so the oldest four are gone. Numbers are not
    // reused: the next copy below becomes 8 even though the low numbers are free again.
    EXPECT_EQ(folder.List(),
              (std::vector<std::string>{"save.dat.corrupt.5", "save.dat.corrupt.6", "save.dat.corrupt.7"}));
    EXPECT_EQ(folder.Read("save.dat.corrupt.7").value_or(""), "garbage 7");
    // A folder where a file belongs goes aside too.
    std::filesystem::create_directories(temp / "save.dat" / "inside");
    EXPECT_EQ(folder.MoveAside("save.dat", ".corrupt", 3).value_or(""), "save.dat.corrupt.8");
    EXPECT_FALSE(std::filesystem::exists(temp / "save.dat"));
}

TEST(ReadWholeFileTest, RefusesWhatIsNotAFileOfBoundedSize) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "folder");
    // Nobody ever opens the other end of this pipe, so a plain blocking open for reading would
    // hang the test.
    ASSERT_EQ(mkfifo((temp / "pipe").c_str(), 0600), 0);
    ASSERT_TRUE(engine::WriteFileAtomic(temp / "big", std::string(5000, 'x')));
    struct Case {
        std::filesystem::path path;
        size_t cap;
        std::string fault;  // empty: read
    };
    // A missing file is not a fault: it gives no bytes and an empty error, which lets callers tell
    // "not there" from "could not be read". The size limit is inclusive, so 5000 bytes pass a cap
    // of 5000 and fail one of 4999.
    const Case cases[] = {
        {temp / "missing", 100, ""},
        {temp / "folder", 100, "is a folder"},
        {"/dev/zero", 100, "not a regular file"},  // an endless stream
        {"/dev/urandom", SIZE_MAX, "not a regular file"},
        {temp / "pipe", 100, "not a regular file"},  // and opening it does not wait for a writer
        {temp / "big", 4999, "larger than 4999 bytes"},
        {temp / "big", 5000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Starts with text in it so that the missing file shows the error being cleared and not
        // merely left alone.
        std::string error = "unchanged";
        auto bytes = engine::ReadWholeFile(c.path, &error, c.cap);
        if (c.fault.empty()) {
            EXPECT_EQ(bytes.has_value(), c.path.filename() == "big");
            EXPECT_TRUE(bytes || error.empty()) << error;
        } else {
            EXPECT_FALSE(bytes);
            EXPECT_NE(error.find(c.fault), std::string::npos) << error;
            EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;  // named
        }
    }
}

TEST(DataFolderTest, CleanUpLeavesTheTemporaryFileOfALiveWriter) {
    TempFolder temp;
    DataFolder folder(temp.Path());
    // A writer in another process is half-way: its temporary file exists and it holds its lock.
    int ready[2];
    // The child sends one byte after it has taken the lock, and the parent's read below waits for
    // that byte. Without it the clean-up could run before the file is there and locked.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const auto live = temp / ".titan-tmp-save.dat.live";
        const int fd = ::open(live.c_str(), O_WRONLY | O_CREAT, 0600);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        // Leaves the child without running the destructors and exit handlers it inherited from the
        // test process.
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // One left by a writer that is gone: nobody holds its lock.
    { std::ofstream(temp / ".titan-tmp-save.dat.dead") << "half"; }
    EXPECT_EQ(folder.RemoveLeftoverTemporaries(), 1u);
    EXPECT_TRUE(std::filesystem::exists(temp / ".titan-tmp-save.dat.live"));
    EXPECT_FALSE(std::filesystem::exists(temp / ".titan-tmp-save.dat.dead"));
    // The system drops a process's lock when the process ends. Waiting for the child makes sure
    // that has happened before the second clean-up, which must now count the same file as a
    // leftover.
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(folder.RemoveLeftoverTemporaries(), 1u);  // its writer is gone now
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLockTest, OneHolderAtATimeAndFreedWithItsHolder) {
    TempFolder temp;
    std::string error;
    {
        auto first = engine::DataFolderLock::Acquire(temp.Path(), &error);
        ASSERT_TRUE(first) << error;
        // The second attempt comes from the same process and is refused all the same. The message
        // therefore names this process's own id as the holder.
        EXPECT_FALSE(engine::DataFolderLock::Acquire(temp.Path(), &error));
        EXPECT_NE(error.find("another titan (process " + std::to_string(getpid()) + ")"), std::string::npos)
            << error;
        EXPECT_NE(error.find(temp.Path().string()), std::string::npos) << error;
    }
    // The first lock went out of scope with the block above, so the folder can be taken again.
    EXPECT_TRUE(engine::DataFolderLock::Acquire(temp.Path(), &error)) << error;
    // A holder that is killed frees the folder.
    const pid_t holder = fork();
    if (holder == 0) {
        auto lock = engine::DataFolderLock::Acquire(temp.Path(), nullptr);
        // The child ends without running the lock's destructor, and its exit status tells the
        // parent whether it got the lock.
        _exit(lock ? 0 : 1);
    }
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DataFolderTest, DefaultRootFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Keeps a copy, since the pointer from getenv may no longer be valid after setenv. The
    // variable belongs to the whole process, so it is put back at the end for the tests that
    // follow.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DataFolder::DefaultRoot(), std::filesystem::path("/tmp/xdg-test/titan"));
    // A relative value is not used as a root.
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
    // Lengths run from 20005 to 38005 bytes in steps of 3000, so a new version written over an
    // older one without replacing it would often leave a visible tail.
    return std::string("v") + fill + std::string(20000 + (n % 7) * 3000, fill) + "end";
}

bool IsWholeVersion(const std::string& text) {
    if (text.size() < 5 || text[0] != 'v' || !text.ends_with("end"))
        return false;
    const char fill = text[1];
    // From index 2 on, the first byte that differs from the fill must be the "e" of the closing
    // "end". Version(0) has 20005 bytes, so that is index 20002; a letter of another version or an
    // early "end" gives a smaller index.
    return text.find_first_not_of(fill, 2) == text.size() - 3;
}

TEST(AtomicWrite, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    TempFolder temp;
    const auto target = temp.Path() / "save.dat";
    ASSERT_TRUE(engine::WriteFileAtomic(target, Version(0)));
    // The fixed seed gives the same delays on every run, though the moment each kill lands still
    // depends on scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int killedMidWrite = 0;
    int replaced = 0;
    std::string previous = Version(0);
    for (int round = 1; round <= 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Rewrites the file without pause and never leaves the loop; the parent's kill is what
            // ends it.
            for (int n = round * 1000;; ++n)
                engine::WriteFileAtomic(target, Version(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // The file is read only after the child is gone, so nothing can change it during the
        // check. The status confirms that the child was killed and did not end by itself.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::ifstream in(target, std::ios::binary);
        ASSERT_TRUE(in) << "the file vanished in round " << round;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(IsWholeVersion(text)) << "round " << round << ": " << text.size() << " bytes";
        // Counts the rounds in which at least one write got through before the kill.
        replaced += text != previous;
        previous = text;
        DataFolder folder(temp.Path());
        EXPECT_EQ(folder.List(), std::vector<std::string>{"save.dat"});  // leftovers are not listed
        // A killed writer no longer holds its lock, so its temporary file may go. Removing it each
        // round keeps the count to what this round left behind.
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
