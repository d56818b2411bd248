/*
 * Sends real requests through engine::Http, mostly to a server started inside the test, and checks
 * how each ending is classified and when it is reported. The network runs in real time, but
 * results reach the game side in engine frames, so the tests alternate waiting for activity with
 * Step until a request is done. The slow route holds its answer back until TearDown releases it or
 * ten seconds pass, which leaves time for a timeout or a cancel to come first.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "LocalServer.h"
#include "engine/platform/Http.h"
#include "support/EngineFixture.h"

namespace {

using engine::HttpOutcome;
using engine::HttpRequestPtr;
using testing_support::ClosingListener;
using testing_support::EngineTest;
using testing_support::LocalServer;

class HttpTest : public EngineTest {
protected:
    void SetUp() override {
        local.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"country":"DE","dialogType":"gdpr"})", "application/json");
        });
        local.server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        local.server.Get("/html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>captive portal</html>", "text/html");
        });
        local.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        local.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // The condition is tested before waiting and after each wake-up, so neither an early
            // release nor a spurious wake-up goes wrong.
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content("{}", "application/json");
        });
        local.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // All routes are registered before the server starts to answer.
        local.Start();
    }
    void TearDown() override {
        {
            // The flag changes under the mutex, so a handler can't miss it between its test and
            // its wait. Without the release a waiting handler could hold its server thread for the
            // full ten seconds.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        EngineTest::TearDown();
    }

    // Frames until the request is done (the network runs in real time between frames).
    int StepUntilDone(const HttpRequestPtr& request) {
        int frames = 0;
        // The bound keeps a request that never ends from hanging the run; the caller's check of
        // the outcome then fails instead.
        while (!request->IsDone() && frames < 5000) {
            http.WaitForActivity(5);
            Step();
            ++frames;
        }
        return frames;
    }

    // The server goes first, while the slow handler's wait still exists.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    LocalServer local;
    // Declared last and so destroyed first, before the server it talks to.
    engine::Http http{&Eng()};
};

TEST_F(HttpTest, OutcomesOfTheServersAnswers) {
    struct Case {
        std::string path;
        bool expectJson;
        HttpOutcome outcome;
        long status;
    } cases[] = {
        {"/ok", true, HttpOutcome::Ok, 200},
        {"/ok", false, HttpOutcome::Ok, 200},
        {"/fail", false, HttpOutcome::ProtocolError, 500},
        {"/missing", false, HttpOutcome::ProtocolError, 404},
        {"/html", true, HttpOutcome::DataError, 200},
        {"/html", false, HttpOutcome::Ok, 200},
    };
    // An error status decides the outcome first. A page that is not JSON counts as a data error
    // only when JSON was asked for, and its status still reads 200.
    for (const Case& c : cases) {
        engine::HttpOptions options;
        options.expectJson = c.expectJson;
        auto request = http.Get(local.Url(c.path), options);
        StepUntilDone(request);
        EXPECT_EQ(request->Outcome(), c.outcome) << c.path << " " << request->Error();
        EXPECT_EQ(request->Status(), c.status) << c.path;
    }
}

TEST_F(HttpTest, ABodyOverTheLimitIsADataError) {
    engine::HttpOptions options;
    options.maxBodyBytes = 1000;
    auto request = http.Get(local.Url("/big"), options);
    StepUntilDone(request);
    EXPECT_EQ(request->Outcome(), HttpOutcome::DataError);
    // The reply has 100000 bytes against a limit of 1000; what had arrived by then is dropped and
    // not handed over as a partial body.
    EXPECT_TRUE(request->Body().empty());
}

TEST_F(HttpTest, AReplySlowerThanTheTotalTimeoutTimesOut) {
    engine::HttpOptions options;
    // The server would take up to 10 s to answer, far beyond these 0.2 s.
    options.totalTimeoutSeconds = 0.2;
    auto request = http.Get(local.Url("/slow"), options);
    StepUntilDone(request);
    EXPECT_EQ(request->Outcome(), HttpOutcome::Timeout) << request->Error();
}

TEST_F(HttpTest, AConnectionClosedWithoutAnswerOrRefusedIsAConnectionError) {
    ClosingListener closing;
    auto closed = http.Get(closing.Url());
    StepUntilDone(closed);
    EXPECT_EQ(closed->Outcome(), HttpOutcome::ConnectionError) << closed->Error();

    // A port nobody listens on: take a free one by closing a listener.
    std::string url;
    {
        ClosingListener gone;
        url = gone.Url();
    }
    auto refused = http.Get(url);
    StepUntilDone(refused);
    EXPECT_EQ(refused->Outcome(), HttpOutcome::ConnectionError) << refused->Error();
}

TEST_F(HttpTest, OtherSchemesAreRefusedWithoutTouchingTheNetwork) {
    // Besides foreign schemes, the list has an empty address, one without a host and one with a
    // space in it.
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/",
                            "javascript:alert(1)", "http://", "http://127.0.0.1/a b"}) {
        bool called = false;
        auto request = http.Get(url, {}, [&](const engine::HttpRequest&) { called = true; });
        // Even an address refused at once is reported in the next frame, so callers can finish
        // their own setup before the callback runs.
        EXPECT_FALSE(request->IsDone()) << url;  // answers never come inside the call
        Step();
        EXPECT_EQ(request->Outcome(), HttpOutcome::ConnectionError) << url;
        EXPECT_TRUE(called) << url;
        EXPECT_NE(request->Error().find("refused"), std::string::npos) << url;
    }
}

TEST_F(HttpTest, CallbacksRunOnTheMainThreadInALaterFrame) {
    std::vector<uint64_t> frames;
    const std::thread::id main = std::this_thread::get_id();
    bool onMain = false;
    auto request = http.Get(local.Url("/ok"), {}, [&](const engine::HttpRequest& r) {
        frames.push_back(Eng().GetTime().frameCount);
        onMain = std::this_thread::get_id() == main;
        // A callback may start another request.
        http.Post(local.Url("/echo"), "a=1", "application/x-www-form-urlencoded", {},
                  [&](const engine::HttpRequest& echo) { frames.push_back(Eng().GetTime().frameCount); });
    });
    const uint64_t started = Eng().GetTime().frameCount;
    EXPECT_TRUE(frames.empty());
    StepUntilDone(request);
    // The first request being done says nothing about the second, so frames go on until both
    // callbacks have noted theirs.
    for (int i = 0; i < 5000 && frames.size() < 2; ++i) {
        http.WaitForActivity(5);
        Step();
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_GT(frames[0], started);
    // The request started inside a callback is answered in a later frame, never in the one that
    // started it.
    EXPECT_GT(frames[1], frames[0]);
    EXPECT_TRUE(onMain);
}

TEST_F(HttpTest, PostSendsItsBodyAndType) {
    auto request = http.Post(local.Url("/echo"), R"({"event":"game_start_level"})", "application/json");
    StepUntilDone(request);
    ASSERT_TRUE(request->Ok()) << request->Error();
    // The echo route joins the received content type and body with a bar, so one comparison covers
    // both.
    EXPECT_EQ(request->Body(), R"(application/json|{"event":"game_start_level"})");
}

TEST_F(HttpTest, ACancelledRequestEndsWithoutItsCallback) {
    bool called = false;
    auto request = http.Get(local.Url("/slow"), {}, [&](const engine::HttpRequest&) { called = true; });
    Step();
    request->Cancel();
    // Cancelling takes effect inside the call, without a frame. The three frames after it give a
    // stray callback the chance to show up.
    EXPECT_TRUE(request->IsDone());
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(http.PendingCount(), 0u);
}

struct Fetcher : engine::Behaviour {
    TITAN_CLASS(Fetcher)
public:
    std::string result;
    // The address is taken by value because a coroutine keeps its parameters in its own frame: a
    // reference to the caller's temporary string would dangle after the first suspension. The Http
    // object is held by pointer and must outlive the routine.
    engine::Routine Fetch(engine::Http* http, std::string url) {
        engine::HttpOptions options;
        options.expectJson = true;
        auto request = http->Get(url, options);
        // Suspends here until the request is done, whatever its outcome, so the result has to be
        // checked afterwards.
        co_await engine::WaitForHttp(request);
        result =
            request->Ok() ? request->Body() : "failed: " + std::string(engine::ToString(request->Outcome()));
    }
};

TEST_F(HttpTest, RoutinesAwaitRequests) {
    auto* fetcher = Make("Fetcher")->AddComponent<Fetcher>();
    auto routine = fetcher->StartRoutine(fetcher->Fetch(&http, local.Url("/ok")));
    for (int i = 0; i < 5000 && routine.IsRunning(); ++i) {
        http.WaitForActivity(5);
        Step();
    }
    EXPECT_EQ(fetcher->result, R"({"country":"DE","dialogType":"gdpr"})");
}

TEST(HttpUrls, WhichAddressesCount) {
    EXPECT_TRUE(engine::IsHttpUrl("http://example.com/x?y=1"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(engine::IsHttpUrl("HTTPS://example.com"));
    EXPECT_FALSE(engine::IsHttpUrl("file:///etc/passwd"));
    EXPECT_FALSE(engine::IsHttpUrl("javascript:alert(1)"));
    EXPECT_FALSE(engine::IsHttpUrl(""));
    EXPECT_TRUE(engine::IsHttpsOrLoopbackUrl("https://geo.example.com/"));
    EXPECT_TRUE(engine::IsHttpsOrLoopbackUrl("http://127.0.0.1:8080/"));
    EXPECT_TRUE(engine::IsHttpsOrLoopbackUrl("http://localhost/"));
    EXPECT_FALSE(engine::IsHttpsOrLoopbackUrl("http://geo.example.com/"));
    EXPECT_FALSE(engine::IsHttpsOrLoopbackUrl("http://127.0.0.1.evil.com/"));
}

}  // namespace
