/*
 * Tests how RemoteSettings takes in JSON from a file after a frame delay, from a direct ApplyJson
 * call, and from an HTTP server on the loopback address. The fixture builds on EngineTest, whose
 * Step advances frames; delayed and fetched values become visible while frames are stepped. Typed
 * reads fall back to the caller's default, and the warnings they leave are checked through the
 * fixture's logs_.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "LocalServer.h"
#include "TempFolder.h"
#include "engine/platform/Http.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/Settings.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;
using testing_support::TempFolder;

// Members are built from top to bottom and destroyed in reverse: remote holds the address of http,
// so http must come before it.
class RemoteSettingsTest : public EngineTest {
protected:
    engine::Http http{&Eng()};
    engine::RemoteSettings remote{&Eng(), &http};
    TempFolder temp;

    std::filesystem::path WriteFile(const std::string& text) {
        auto path = temp / "remote.json";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the path is returned.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(RemoteSettingsTest, ValuesFromAFileArriveLateAndRaiseUpdated) {
    const auto path = WriteFile(R"({"remotes_configured": true, "group_id": "B", "inter_cooldown": 45,
                                     "ratio": 0.75, "list": [1, 2]})");
    engine::Settings settings;
    settings.Set("remote_settings.file", path.string());
    settings.Set("remote_settings.delay_frames", "10");
    int updates = 0;
    // Subscribed before the start, so no update can be missed; the counter then shows exactly how
    // many were raised.
    remote.Updated.Subscribe([&] { ++updates; });
    remote.StartFromSettings(settings);
    // With a delay of 10 frames nothing may show after 9; the single Step below is the tenth and
    // delivers all values together.
    Step(9);
    EXPECT_FALSE(remote.HasKey("remotes_configured"));
    EXPECT_EQ(remote.GetString("group_id", "A"), "A");
    Step();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(remote.GetBool("remotes_configured"));
    EXPECT_EQ(remote.GetString("group_id"), "B");
    EXPECT_EQ(remote.GetInt("inter_cooldown"), 45);
    EXPECT_EQ(remote.GetFloat("ratio"), 0.75f);
    // A whole number converts to float, but 0.75 does not convert to int and gives the default.
    EXPECT_EQ(remote.GetFloat("inter_cooldown"), 45.f);
    EXPECT_EQ(remote.GetInt("ratio", -1), -1);  // not a whole number
    // A list is not a readable value: its key is dropped while the other keys of the same object
    // stay.
    EXPECT_FALSE(remote.HasKey("list"));
    // Twenty more frames show that the load happens once and is not repeated.
    Step(20);
    EXPECT_EQ(updates, 1);
}

TEST_F(RemoteSettingsTest, AValueOfTheWrongTypeGivesTheDefaultWithAWarning) {
    ASSERT_TRUE(remote.ApplyJson(
        R"({"b": "true", "i": "12", "f": "2.5", "n": 1, "s": 3.5, "big": 1e12, "whole": 45.0, "huge": 1e300})"));
    // The read is wrapped in a function so that it runs inside the loop, between the two warning
    // counts, and not while the table is built.
    struct Case {
        const char* key;
        std::function<bool()> readsTheDefault;
    };
    // The numbers sit just outside what the read can hold: 3.5 is not whole, 1e12 is whole but
    // beyond a 32-bit int, and 1e300 fits a double but not a float, whose maximum is about 3.4e38.
    const Case cases[] = {
        {"b",
         [&] {
             return !remote.GetBool("b", false);
         }},
        {"n",
         [&] {
             return !remote.GetBool("n", false);
         }},
        {"i",
         [&] {
             return remote.GetInt("i", 7) == 7;
         }},
        {"s",
         [&] {
             return remote.GetInt("s", 7) == 7;
         }},
        {"big",
         [&] {
             return remote.GetInt("big", 7) == 7;
         }},
        {"f",
         [&] {
             return remote.GetFloat("f", 1.f) == 1.f;
         }},
        {"huge",
         [&] {
             return remote.GetFloat("huge", 1.f) == 1.f;
         }},
        {"s",
         [&] {
             return remote.GetString("s", "d") == "d";
         }},
        {"n",
         [&] {
             return remote.GetString("n", "d") == "d";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const size_t before = logs_.Count(engine::LogLevel::Warning);
        EXPECT_TRUE(c.readsTheDefault());
        // Exactly one more: a silent fallback fails here, and so does a read that warns twice.
        EXPECT_EQ(logs_.Count(engine::LogLevel::Warning), before + 1);
    }
    // What is of the right type reads as it is: a whole number written with a point, an int as a float.
    EXPECT_EQ(remote.GetInt("whole"), 45);
    EXPECT_EQ(remote.GetFloat("n"), 1.f);
    EXPECT_EQ(remote.GetFloat("s"), 3.5f);
    EXPECT_EQ(remote.GetString("b"), "true");
}

TEST_F(RemoteSettingsTest, OutsideTextReachesTheLogEscapedAndShort) {
    // JSON escapes: the values hold a real newline and a terminal escape.
    const std::string forged = "x\\n[2026-01-01 00:00:00] [error] forged\\u001b[31m" + std::string(500, 'a');
    // The same text serves as a key with an unusable list and as a string value, so it can reach
    // the log by either way.
    ASSERT_TRUE(remote.ApplyJson("{\"" + forged + "\": [1], \"group_id\": \"" + forged + "\"}"));
    remote.GetInt("group_id", 0);
    // Without a logged line the loop below would pass without checking anything.
    ASSERT_FALSE(logs_.Lines().empty());
    for (const engine::LogLine& line : logs_.Lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
        // The text holds 500 letters, so a line under 400 shows that it was cut.
        EXPECT_LT(line.text.size(), 400u) << line.text;
    }
    // The "x" is at index 0 and the real newline at index 1.
    EXPECT_EQ(remote.GetString("group_id").find('\n'), 1u);  // the value itself is kept as it came
}

TEST_F(RemoteSettingsTest, ABadReplyChangesNothing) {
    ASSERT_TRUE(remote.ApplyJson(R"({"k": 1})"));
    int updates = 0;
    // Subscribed after the good reply, so the count starts at zero and must stay there.
    remote.Updated.Subscribe([&] { ++updates; });
    // Valid JSON is not enough: a list and a bare string are refused because the top level must be
    // an object.
    for (const char* bad : {"", "[1,2]", "\"text\"", "{\"k\": ", "<html>"})
        EXPECT_FALSE(remote.ApplyJson(bad)) << bad;
    EXPECT_EQ(remote.GetInt("k"), 1);
    EXPECT_EQ(updates, 0);
}

TEST_F(RemoteSettingsTest, AMissingFileIsAWarningAndNoValues) {
    // With a delay of 0 the outcome is there when the call returns, with no Step.
    remote.LoadFile(temp / "absent.json", 0);
    EXPECT_EQ(remote.Count(), 0u);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "cannot read"));
}

TEST_F(RemoteSettingsTest, ValuesFromAServerThatAnswersLate) {
    std::mutex mutex;
    std::condition_variable cv;
    bool answer = false;
    // Declared after the mutex, condition variable and flag, so it is destroyed first and joins
    // its thread while the handler can still use them.
    testing_support::LocalServer local;
    local.server.Get("/remote", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        // The time limit lets the server thread finish even if the test never sets the flag.
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return answer; });
        res.set_content(R"({"interstitial_timeout": 12})", "application/json");
    });
    local.Start();
    remote.FetchUrl(local.Url("/remote"));
    Step(30);
    EXPECT_FALSE(remote.HasKey("interstitial_timeout"));
    {
        // The flag changes under the handler's mutex, so the wake-up cannot fall between its check
        // and its wait.
        std::lock_guard lock(mutex);
        answer = true;
    }
    cv.notify_all();
    // Both calls are needed: one waits for the network, the other runs the frame in which the
    // reply is taken over. The bound ends the loop if no reply comes.
    for (int i = 0; i < 5000 && !remote.HasKey("interstitial_timeout"); ++i) {
        http.WaitForActivity(5);
        Step();
    }
    EXPECT_EQ(remote.GetInt("interstitial_timeout"), 12);
}

}  // namespace
