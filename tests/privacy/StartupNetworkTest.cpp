// The real program started headless against a local server that plays every network fault: start-up must
// reach the main screen within the configured timeout (1 s here) plus 1 s, whatever the geo service or
// the vendor-configuration endpoint does. Each case prints its measured figure.
//
// The figure is taken from the program's own log: from "Start-up: loading target 25 %" (the waiters
// begin) to the first interactive frame, so the program's loading of its files is not counted.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <thread>

#include "HeldReplies.h"
#include "engine/platform/LocalServer.h"
#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace startup_testing {

using privacy_testing::HeldReplies;

namespace fs = std::filesystem;

constexpr double kTimeoutSeconds = 1;
constexpr const char* kInteractive = "Start-up: the first interactive frame came";
constexpr const char* kWaitersBegin = "Start-up: loading target 25 %";

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Seconds since midnight of the log line holding `fragment`: "[13:03:23.317] [info] ...".
std::optional<double> LoggedAt(const std::string& log, const std::string& fragment) {
    const size_t at = log.find(fragment);
    if (at == std::string::npos)
        return std::nullopt;
    const size_t lineStart = log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1;
    int h = 0, m = 0, s = 0, ms = 0;
    if (std::sscanf(log.c_str() + lineStart, "[%d:%d:%d.%d]", &h, &m, &s, &ms) != 4)
        return std::nullopt;
    return h * 3600.0 + m * 60.0 + s + ms / 1000.0;
}

// An address on 127.0.0.1 where nothing listens: a bound socket that never listens refuses connections.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

struct Fault {
    const char* name;
    const char* geo;     // a path of the server, or "refused", "closed", "none"
    const char* vendor;  // the same
    bool offline = false;
    bool asked = false;  // the game's consent screen shows (and is pressed)
};

// Test names and failures show the fault by its name.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class StartupNetworkTest : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        auto reply = [](const char* body, int status = 200, const char* type = "application/json") {
            return [=](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, type);
            };
        };
        auto slow = held.Handler(R"({"country":"US"})");
        local.server.Get("/geo/us", reply(R"({"country":"US","dialogType":"gdpr","minAge":"13"})"));
        local.server.Get("/geo/de", reply(R"({"country":"DE","dialogType":"gdpr","minAge":"16"})"));
        local.server.Get("/geo/500", reply("Internal Server Error", 500, "text/plain"));
        local.server.Get("/geo/html", reply("<html><body>Please log in</body></html>", 200, "text/html"));
        local.server.Get("/geo/empty", reply("", 200, "application/json"));
        local.server.Get("/geo/null", reply("null"));
        local.server.Get("/geo/array", reply(R"([{"country":"DE"}])"));
        local.server.Get("/geo/slow", slow);
        local.server.Get("/vendor/outside", reply(R"({"is_request_in_eea_or_unknown":false})"));
        local.server.Get("/vendor/slow", slow);
        local.Start();
        home = testing_support::FreshFolder(std::string("startup-") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
        // The framework's dialog (asked offline) is accepted at once.
        std::ofstream(home / "answers.json") << "[0]";
    }
    void TearDown() override {
        held.ReleaseAll();
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    std::string Address(const std::string& what) {
        if (what == "refused")
            return refusing.Url();
        if (what == "closed")
            return closing.Url();
        return local.Url(what);
    }

    struct Run {
        std::string log;
        double seconds = -1;  // waiters' start to the first interactive frame, from the program's log
        double wall = -1;     // spawn to that line seen by the test
    };

    // Starts the program, waits for its first interactive frame (at most `patience` seconds), ends it.
    Run Start(std::vector<std::string> settings, double patience = 20) {
        std::vector<std::string> args{"--headless", "--assets", testing_support::SourceDir() + "/assets",
                                      "--frames", "100000000"};
        settings.push_back("native_popup.answers_file=" + (home / "answers.json").string());
        for (const auto& s : settings) {
            args.push_back("--set");
            args.push_back(s);
        }
        const fs::path logFile = home / "log.txt";
        const auto started = std::chrono::steady_clock::now();
        const pid_t pid = testing_support::SpawnTitan(args, home, logFile);
        EXPECT_GT(pid, 0);
        Run run;
        const auto deadline = started + std::chrono::duration<double>(patience);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Slurp(logFile).find(kInteractive) != std::string::npos) {
                run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        run.log = Slurp(logFile);
        const auto begin = LoggedAt(run.log, kWaitersBegin);
        const auto end = LoggedAt(run.log, kInteractive);
        if (begin && end)
            run.seconds = *end >= *begin ? *end - *begin : *end + 86400 - *begin;
        return run;
    }

    testing_support::LocalServer local;
    testing_support::ClosingListener closing;
    RefusingPort refusing;
    fs::path home;
    HeldReplies held;  // after the server: lets go before it stops
};

TEST_P(StartupNetworkTest, TheMainScreenComesWithinTheTimeoutPlusASecond) {
    const Fault& fault = GetParam();
    std::vector<std::string> settings{
        "geo.url=" + Address(fault.geo),
        "geo.timeout=" + std::to_string(kTimeoutSeconds),
        "vendor_config.url=" + Address(fault.vendor),
        "vendor_config.timeout=" + std::to_string(kTimeoutSeconds),
        // The game's consent screen is asked, and pressed a frame after it shows.
        "debug.privacy_screen_skip=false",
        "debug.privacy_accept_after_frames=1",
    };
    if (fault.offline)
        settings.push_back("network.reachability=none");
    const Run run = Start(settings);
    ASSERT_GE(run.seconds, 0) << run.log;
    const double limit = kTimeoutSeconds + 1;
    std::printf(
        "[ figure   ] %-36s main screen %.3f s after the waiters started (%.3f s from the start of the "
        "process; limit %.1f s)\n",
        fault.name, run.seconds, run.wall, limit);
    RecordProperty("seconds", std::to_string(run.seconds));
    EXPECT_LE(run.seconds, limit) << run.log;
    EXPECT_NE(run.log.find("Screens: go to MainScreen"), std::string::npos);
    EXPECT_EQ(run.log.find("failed; the waiters after it do not run"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Start-up: loading target 100 %"), std::string::npos);
    EXPECT_EQ(run.log.find("GDPRScreen: accept pressed") != std::string::npos, fault.asked) << run.log;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StartupNetworkTest,
    ::testing::Values(Fault{"no network", "/geo/de", "/vendor/outside", true, true},
                      Fault{"geo: refused connection", "refused", "/vendor/outside"},
                      Fault{"geo: connection closed", "closed", "/vendor/outside"},
                      Fault{"geo: HTTP 500", "/geo/500", "/vendor/outside"},
                      Fault{"geo: 200 with HTML", "/geo/html", "/vendor/outside"},
                      Fault{"geo: empty 200", "/geo/empty", "/vendor/outside"},
                      Fault{"geo: null", "/geo/null", "/vendor/outside"},
                      Fault{"geo: an array", "/geo/array", "/vendor/outside"},
                      Fault{"geo: slower than the timeout", "/geo/slow", "/vendor/outside"},
                      Fault{"vendor: 404", "/geo/us", "/vendor/missing", false, true},
                      Fault{"vendor: slower than the timeout", "/geo/us", "/vendor/slow", false, true},
                      Fault{"vendor: refused connection", "/geo/us", "refused", false, true}),
    [](const ::testing::TestParamInfo<Fault>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The waiters in ascending order (the tracking step only on iOS), the loading targets in turn.
TEST_F(StartupNetworkTest, WaitersRunInOrderAndTheLoadingTargetsFollow) {
    for (const char* platform : {"ios", "android"}) {
        SCOPED_TRACE(platform);
        const Run run = Start({std::string("platform=") + platform, "geo.url=" + local.Url("/geo/de"),
                               "vendor_config.url=" + local.Url("/vendor/outside")});
        ASSERT_GE(run.seconds, 0) << run.log;
        std::vector<int> orders;
        const std::regex waiter(R"(Start-up waiter \S+ \(Order (-?\d+)\) starts)");
        for (std::sregex_iterator it(run.log.begin(), run.log.end(), waiter), end; it != end; ++it)
            orders.push_back(std::stoi((*it)[1]));
        EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end())) << run.log;
        const bool ios = std::string(platform) == "ios";
        EXPECT_EQ(std::count(orders.begin(), orders.end(), -90), ios ? 1 : 0) << run.log;
        for (int order : {-100, -70})
            EXPECT_EQ(std::count(orders.begin(), orders.end(), order), 1) << order;
        // Germany: the framework's dialog was shown and answered before the loading went on.
        const size_t dialog = run.log.find("Native popup: ShowDialogPopup");
        const size_t t25 = run.log.find("loading target 25 %");
        const size_t t55 = run.log.find("loading target 55 %");
        const size_t t100 = run.log.find("loading target 100 %");
        const size_t main = run.log.find("Screens: go to MainScreen");
        EXPECT_LT(t25, dialog);
        EXPECT_LT(dialog, t55);
        EXPECT_LT(t55, t100);
        EXPECT_LT(t100, main);
        EXPECT_NE(main, std::string::npos);
        fs::remove(home / "titan" / "prefs.json");
    }
}

}  // namespace startup_testing
