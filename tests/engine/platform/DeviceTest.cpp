/*
 * Checks that platform services take their configuration from Settings and that outside text is
 * made fit for a log line. Settings are filled by key before the object under test is built from
 * them, and a key left unset falls back to a default. The platform's channel is tied to the test
 * engine, so posted work arrives with Step.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "support/EngineFixture.h"

namespace {

TEST(DeviceTest, PlatformIdComesFromTheSettings) {
    struct Case {
        const char* value;
        engine::PlatformId id;
    } cases[] = {{nullptr, engine::PlatformId::Linux},
                 {"android", engine::PlatformId::Android},
                 {"ios", engine::PlatformId::Ios},
                 {"windows-phone", engine::PlatformId::Linux}};
    for (const Case& c : cases) {
        engine::Settings s;
        if (c.value)
            s.Set("platform", c.value);
        EXPECT_EQ(engine::PlatformFromSettings(s), c.id) << (c.value ? c.value : "(unset)");
    }
}

TEST(DeviceTest, ReachabilityComesFromTheSettingsAndCanBeSwitched) {
    engine::Settings s;
    // With nothing set the device counts as online. The setting gives only the starting state,
    // which Set then changes on the live object.
    EXPECT_TRUE(engine::Reachability(s).HasInternet());
    s.Set("network.reachability", "none");
    engine::Reachability offline(s);
    EXPECT_FALSE(offline.HasInternet());
    offline.Set(engine::NetworkReachability::ViaCarrier);
    EXPECT_TRUE(offline.HasInternet());
}

class PlatformTest : public testing_support::EngineTest {};

TEST_F(PlatformTest, ServicesAreMadeFromTheSettings) {
    engine::Settings s;
    s.Set("platform", "android");
    s.Set("network.reachability", "none");
    s.Set("http.total_timeout_seconds", "2.5");
    engine::Platform platform(Eng(), s);
    // Only the total timeout was set, so it reads 2.5, while the connect timeout keeps its default
    // of 5.
    EXPECT_EQ(platform.GetHttp().Defaults().totalTimeoutSeconds, 2.5);
    EXPECT_EQ(platform.GetHttp().Defaults().connectTimeoutSeconds, 5.0);
    EXPECT_EQ(&engine::Platform::Current(), &platform);
    EXPECT_TRUE(platform.IsAndroid());
    EXPECT_FALSE(platform.GetReachability().HasInternet());
    EXPECT_EQ(platform.Urls().GetMode(), engine::UrlOpener::Mode::Record);  // headless runs record
    int delivered = 0;
    platform.Channel().Post([&] { ++delivered; });
    Step();
    EXPECT_EQ(delivered, 1);
}

}  // namespace

namespace {

TEST(LogTextTest, OutsideTextStaysOnOneShortLine) {
    struct Case {
        std::string text;
        // The longest text shown in full. Longer text is cut there and its whole size is added:
        // 300 letters with a limit of 10 become ten letters and "(300 bytes)".
        size_t max;
        std::string logged;
    } cases[] = {
        {R"({"country":"DE"})", 200, R"({\"country\":\"DE\"})"},
        {"line one\nFAKE [error] entry\r", 200, "line one\\nFAKE [error] entry\\r"},
        {std::string("nul\0bell\a", 9), 200, "nul\\x00bell\\x07"},
        {std::string(300, 'x'), 10, "xxxxxxxxxx... (300 bytes)"},
        {"back\\slash", 200, "back\\\\slash"},
    };
    // The text with a nul is built with an explicit length of 9, since the nul would otherwise end
    // it after three letters. Backslashes are escaped too, so a logged \n can't be confused with a
    // backslash and an n in the input.
    for (const Case& c : cases)
        EXPECT_EQ(engine::EscapeForLog(c.text, c.max), c.logged);
}

}  // namespace
