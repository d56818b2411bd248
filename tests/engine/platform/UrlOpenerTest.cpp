/*
 * Checks which addresses UrlOpener accepts and how it hands them over. Record mode keeps accepted
 * addresses in a list, so the filter is tested without starting anything. Launch mode runs a real
 * child process, with a script in place of xdg-open that writes its arguments to a file for the
 * test to read back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace {

using engine::UrlOpener;

TEST(UrlOpenerTest, RefusesEverythingButHttpAndHttps) {
    UrlOpener opener(UrlOpener::Mode::Record);
    engine::LogCapture logs;
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@example.com",
          "http://exa mple.com/", "https://example.com/\n--help", "-v", "http://"}) {
        EXPECT_FALSE(opener.Open(url)) << url;
    }
    EXPECT_TRUE(opener.Opened().empty());
    // One warning for each of the nine addresses, so no refusal is silent.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 9u);
    EXPECT_TRUE(opener.Open("https://example.com/privacy"));
    EXPECT_TRUE(opener.Open("http://example.com/terms?lang=en"));
    EXPECT_EQ(opener.Opened(),
              (std::vector<std::string>{"https://example.com/privacy", "http://example.com/terms?lang=en"}));
}

// In launch mode the address reaches xdg-open as one argument, with no shell in between: a fake xdg-open
// on PATH records its arguments, and shell syntax in the address does nothing.
TEST(UrlOpenerTest, LaunchPassesTheAddressAsOneArgumentWithoutAShell) {
    testing_support::TempFolder temp;
    const auto script = temp / "xdg-open";
    const auto record = temp / "args.txt";
    const auto marker = temp / "injected";
    {
        std::ofstream out(script);
        // The script appends one line per argument, so the number of lines is the number of
        // arguments.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string() << "'; done\n";
    }
    ::chmod(script.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    // The temporary folder goes first, so the fake is found before any installed xdg-open.
    setenv("PATH", (temp.Path().string() + ":" + saved).c_str(), 1);

    // A shell would end the command at the semicolon, turn $IFS into white space and create the
    // marker file; the backticks would run another command.
    const std::string url = "https://example.com/a;touch$IFS" + marker.string() + "&b=`id`";
    UrlOpener opener(UrlOpener::Mode::Launch);
    const bool opened = opener.Open(url);
    // Restored before the assertion, which would leave the test on failure with PATH still
    // changed.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);
    // Open does not wait for the script, so the file is polled for up to 500 times 10 ms, or 5
    // seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The file appears with the first argument; the pause gives any further ones time to be
    // written.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record);
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) {
        all = line;
        ++lines;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(all, url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
