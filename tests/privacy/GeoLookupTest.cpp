// The geo lookup over the platform's HTTP client against a local server: one request per start, the reply
// read into GeoData, every failure leaving it uninitialised, and the waiter completing either way.

#include <gtest/gtest.h>

#include <atomic>

#include "HeldReplies.h"
#include "PrivacyFixture.h"
#include "engine/platform/LocalServer.h"
#include "privacy/geo/IpApiInstaller.h"
#include "privacy/geo/IpApiService.h"
#include "privacy/geo/IpApiWaiter.h"

namespace privacy_testing {

using Zemra::Modules::IpApi::IpApiInstaller;
using Zemra::Modules::IpApi::IpApiService;
using Zemra::Modules::IpApi::IpApiWaiter;

// Runs the geo lookup end to end: a local server gives the reply, Lookup installs the bindings and
// runs the waiter, and the tests read the service, the log and the request count. Each call of
// Lookup makes a new platform and container, so cases in a loop do not share a service. The last
// test leaves out the container and calls the service directly with a callback.
class GeoLookupTest : public PrivacyTest {
protected:
    void SetUp() override {
        // The handlers run on the server's threads while the test reads the count, which is why
        // the counter is atomic. The held "/slow" reply is not counted.
        auto reply = [this](const char* body, const char* type, int status = 200) {
            return [this, body, type, status](const httplib::Request&, httplib::Response& res) {
                ++requests;
                res.status = status;
                res.set_content(body, type);
            };
        };
        local.server.Get("/de",
                         reply(R"({"country":"DE","dialogType":"gdpr","minAge":"16"})", "application/json"));
        // On the wire this is a backslash and an n, as JSON demands; it turns into a real line
        // break only once the reply is parsed.
        local.server.Get("/forged",
                         reply("{\"country\":\"US\",\"note\":\"\\n[error] forged\"}", "application/json"));
        local.server.Get("/500", reply("oops", "text/plain", 500));
        local.server.Get("/html", reply("<html>portal</html>", "text/html"));
        local.server.Get("/array", reply("[]", "application/json"));
        local.server.Get("/slow", held.Handler("{}"));
        local.Start();
    }
    void TearDown() override {
        held.ReleaseAll();
        PrivacyTest::TearDown();
    }

    // The installer's bindings in the container, with the settings given; the waiter run to its end.
    std::shared_ptr<IpApiService> Lookup(const SettingValues& values, bool* completed = nullptr) {
        UsePlatform(values);
        engine::di::Container& scope = NewScope();
        IpApiInstaller installer;
        installer.InstallBindings(scope);
        auto waiters = scope.ResolveAll<Zemra::Core::IWaiter>();
        EXPECT_EQ(waiters.size(), 1u);
        auto* waiter = dynamic_cast<IpApiWaiter*>(waiters.front().get());
        EXPECT_TRUE(waiter);
        EXPECT_EQ(waiter->Order(), -100);
        const bool done = RunWaiter(*waiter);
        if (completed)
            *completed = done;
        // The result is true after a failed lookup as well, so a missing location does not stop
        // the start-up.
        EXPECT_TRUE(waiter->Result());
        // Resolves the same instance the waiter has just filled, since the container keeps a
        // single one.
        return scope.Resolve<IpApiService>();
    }

    testing_support::LocalServer local;
    std::atomic<int> requests{0};
    HeldReplies held;  // after the server: lets go before it stops
};

TEST_F(GeoLookupTest, AReplyIsReadOnceAndItsTextLoggedOnlyAtDebugLevel) {
    auto service = Lookup({{"geo.url", local.Url("/de")}});
    EXPECT_EQ(requests, 1);
    const auto& geo = service->GetGeoData();
    EXPECT_TRUE(geo.IsInited);
    EXPECT_EQ(geo.Country, "DE");
    EXPECT_EQ(geo.MinAge, "16");
    EXPECT_TRUE(geo.InEu());
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Debug, "Received: "));
    EXPECT_FALSE(logs_.Contains(engine::LogLevel::Info, "Received: "));
}

TEST_F(GeoLookupTest, TheReplyInTheLogIsEscaped) {
    Lookup({{"geo.url", local.Url("/forged")}});
    // Every entry must stay on one line; a raw line break would let text from the reply pass for a
    // log entry of its own.
    for (const auto& line : logs_.Lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

TEST_F(GeoLookupTest, EveryFailureLeavesTheLocationUnknownAndStartUpGoesOn) {
    testing_support::ClosingListener closing;
    const struct {
        const char* name;
        std::string url;
        const char* logged;
    } cases[] = {
        {"HTTP 500", local.Url("/500"), "HTTP 500"},
        {"HTML", local.Url("/html"), "not JSON"},
        {"an array", local.Url("/array"), "not an object"},
        {"closed", closing.Url(), "connection error"},
        {"plain http to another host", "http://geo.example.com/", "only https"},
        {"no address", "", "no address is configured"},
        {"slower than the timeout", local.Url("/slow"), "timeout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a message left by an earlier case could satisfy the check at the end of this
        // one.
        logs_.Clear();
        bool completed = false;
        // The 0.3 s matters to the "/slow" case, whose reply is held for up to 10 s; the other
        // cases fail sooner on their own.
        auto service = Lookup({{"geo.url", c.url}, {"geo.timeout", "0.3"}}, &completed);
        EXPECT_TRUE(completed);
        EXPECT_FALSE(service->GetGeoData().IsInited);
        // An uninitialised location looks the same after any failure, so the logged phrase is what
        // shows that the intended one took place.
        EXPECT_TRUE(logs_.Contains(c.logged)) << logs_.All();
    }
}

TEST_F(GeoLookupTest, WithoutANetworkNoRequestIsMade) {
    bool completed = false;
    // The address would answer, so a count of 0 can only come from the reachability setting.
    auto service = Lookup({{"geo.url", local.Url("/de")}, {"network.reachability", "none"}}, &completed);
    EXPECT_TRUE(completed);
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(service->GetGeoData().IsInited);
}

TEST_F(GeoLookupTest, TheRecordsAddressIsUsedWhenTheSettingIsEmpty) {
    UsePlatform();
    auto config = std::make_shared<Zemra::Modules::IpApi::IpApiConfig>();
    // The platform above was made without "geo.url", which leaves the record as the only source of
    // an address.
    config->SetUrl(local.Url("/de"));
    IpApiService service(config);
    bool answered = false;
    // The callback holds a reference to the local flag, so the test has to stay in scope until the
    // answer has come; the wait below does that.
    service.GeoDataRequest([&](const Zemra::Modules::IpApi::GeoData& geo) {
        answered = true;
        EXPECT_TRUE(geo.IsInited);
    });
    // Checked before any frame has run: a callback fired from inside the request would reach a
    // caller that has not finished its own setup.
    EXPECT_FALSE(answered) << "the answer comes on a later frame";
    EXPECT_TRUE(StepUntil([&] { return answered; }));
}

}  // namespace privacy_testing
