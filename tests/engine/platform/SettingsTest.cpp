/*
 * Checks how Settings layers its sources and keeps secrets out of the log. Values come from a JSON
 * file, from environment variables and from key=value assignments, and a later source replaces an
 * earlier one. Keys under "secrets." are read through GetSecret, which gives a Secret that prints
 * as a short hash. LogCapture is started before the reads or loads whose messages matter, and its
 * text is then searched for what must or must not appear.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "support/EngineFixture.h"

namespace {

using engine::Secret;
using engine::Settings;
using testing_support::TempFolder;

constexpr const char* kSecretKey = "mopub-live-0123456789abcdef";
constexpr const char* kOtherSecret = "appsflyer-dev-key-XYZZY";

// Binary mode writes the bytes as given, and the stream closes on return, so the caller can load
// the file at once.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(SecretTest, PrintsOnlyAShortHash) {
    // Fixed digests pin the hash itself; the later checks compare against Sha256Hex and would not
    // notice if it were wrong.
    EXPECT_EQ(engine::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(engine::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // 1000 bytes are 15 full blocks of 64 and 40 more, so this covers input of several blocks.
    EXPECT_EQ(engine::Sha256Hex(std::string(1000, 'a')).substr(0, 8), "41edece4");
    Secret secret(kSecretKey);
    std::ostringstream printed;
    printed << secret;
    EXPECT_EQ(printed.str(), secret.ToString());
    // Eight hex digits let two log lines be compared for the same secret without showing it.
    EXPECT_EQ(printed.str(), "secret:" + engine::Sha256Hex(kSecretKey).substr(0, 8));
    EXPECT_EQ(printed.str().find("mopub"), std::string::npos);
    // An empty secret says so in words, where a hash would look like a real value.
    EXPECT_EQ(Secret().ToString(), "secret:empty");
    EXPECT_EQ(secret.Reveal(), kSecretKey);
}

TEST(SettingsTest, FileThenEnvironmentThenCommandLine) {
    TempFolder temp;
    WriteText(temp / "settings.json", R"({"http": {"total_timeout_seconds": 10, "connect_timeout_seconds": 3},
                                          "platform": "linux", "bot": {"enabled": false}})");
    // The prefix is removed and the rest lowercased; a double underscore becomes a dot and a
    // single one stays, which gives http.total_timeout_seconds.
    std::string e1 = "TITAN_SETTING_HTTP__TOTAL_TIMEOUT_SECONDS=5";
    std::string e2 = "TITAN_SETTING_PLATFORM=android";
    std::string e3 = "UNRELATED=1";
    // The entries point into the strings above, which must outlive the array. The null pointer
    // marks its end, as in environ.
    char* env[] = {e1.data(), e2.data(), e3.data(), nullptr};
    Settings s;
    ASSERT_TRUE(s.LoadFile(temp / "settings.json"));
    s.ApplyEnvironment(env);
    EXPECT_TRUE(s.ApplyAssignment("platform=ios"));
    EXPECT_TRUE(s.ApplyAssignment("bot.enabled=true"));
    // The file said 10 and the environment 5. The platform went from linux to android to ios,
    // while the connect timeout has no later source and stays 3.
    EXPECT_EQ(s.GetDouble("http.total_timeout_seconds"), 5.0);
    EXPECT_EQ(s.GetInt("http.connect_timeout_seconds"), 3);
    EXPECT_EQ(s.GetString("platform"), "ios");
    EXPECT_TRUE(s.GetBool("bot.enabled"));
    EXPECT_FALSE(s.Has("unrelated"));
    EXPECT_EQ(s.GetInt("missing.key", 42), 42);
}

TEST(SettingsTest, WrongTypesReadAsTheDefaultWithAWarning) {
    Settings s;
    ASSERT_TRUE(s.LoadText(R"({"n": "twelve", "f": [1], "b": "maybe", "big": 1e40, "i": 2.5})"));
    // Started after the load, so the count below covers the reads alone.
    engine::LogCapture logs;
    EXPECT_EQ(s.GetInt("n", 1), 1);
    EXPECT_EQ(s.GetInt("f", 2), 2);  // a list is not a value
    EXPECT_EQ(s.GetBool("b", true), true);
    EXPECT_EQ(s.GetInt("big", 3), 3);
    EXPECT_EQ(s.GetInt("i", 4), 4);
    EXPECT_EQ(s.GetDouble("i"), 2.5);
    // Five reads fall back but four warn: the list was never kept as a value, so "f" reads like a
    // missing key. Reading 2.5 as a double is right and adds none.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 4u);
}

TEST(SettingsTest, BadAssignmentsAndDamagedFilesAreIgnored) {
    TempFolder temp;
    Settings s;
    s.Set("kept", "yes");
    engine::LogCapture logs;
    // In turn: no '=', an empty key, an empty part between dots, a space in the key, and a key
    // that looks like a path.
    for (const char* bad : {"noequals", "=value", "a..b=1", "spaces in=1", "../x=1"})
        EXPECT_FALSE(s.ApplyAssignment(bad)) << bad;
    // A malformed argument is named by its key alone.
    EXPECT_NE(logs.All().find("'noequals'"), std::string::npos) << logs.All();
    EXPECT_NE(logs.All().find("'spaces'"), std::string::npos) << logs.All();
    EXPECT_EQ(logs.All().find("spaces in"), std::string::npos) << logs.All();
    WriteText(temp / "broken.json", "{\"a\": ");
    EXPECT_FALSE(s.LoadFile(temp / "broken.json"));
    EXPECT_TRUE(s.LoadFile(temp / "absent.json"));  // no file is no error
    EXPECT_EQ(s.GetString("kept"), "yes");
    // Neither the refused assignments nor the broken file left a key behind, not even the "a" that
    // came before the break.
    EXPECT_EQ(s.Keys(), std::vector<std::string>{"kept"});
}

TEST(SettingsTest, SecretsNeverReachTheLog) {
    TempFolder temp;
    WriteText(temp / "settings.json", std::string(R"({"ads": {"interstitial_timeout": 30},
        "secrets": {"mopub_sdk_key": ")") +
                                          kSecretKey + R"(", "number": 5}})");
    // A damaged file whose fault sits right after a secret: the parser's message would quote it.
    WriteText(temp / "broken.json",
              std::string(R"({"secrets": {"appsflyer_dev_key": ")") + kOtherSecret + "\" oops }");
    engine::LogCapture logs;
    // The console level is shared by the process, so it is set back to Info before the checks.
    engine::log::SetConsoleLevel(engine::LogLevel::Debug);
    Settings s;
    s.LoadFile(temp / "settings.json");
    s.LoadFile(temp / "broken.json");
    s.ApplyAssignment(std::string("secrets.appsflyer_dev_key=") + kOtherSecret);
    // The key is refused for its space, and the message about it must not quote what follows the
    // '='.
    s.ApplyAssignment(std::string("secrets.bad key=") + kOtherSecret);
    // Mistyped: no '=' at all, so nothing marks where the key ends.
    for (const std::string& typo :
         {std::string("secrets.appsflyer_dev_key:") + kOtherSecret,
          std::string("secrets.appsflyer_dev_key") + kOtherSecret,
          std::string("Secrets.appsflyer_dev_key ") + kOtherSecret, std::string("secrets:") + kOtherSecret})
        EXPECT_FALSE(s.ApplyAssignment(typo));
    // The description lists the settings, so it is the likeliest place for a secret to slip out.
    engine::log::Info(s.Describe());
    // The plain getter treats a secret key as unreadable and gives the default, so a secret cannot
    // leave as an ordinary string.
    EXPECT_EQ(s.GetString("secrets.mopub_sdk_key", "refused"), "refused");
    EXPECT_EQ(s.GetSecret("mopub_sdk_key").Reveal(), kSecretKey);
    // The name works with or without the "secrets." prefix.
    EXPECT_EQ(s.GetSecret("secrets.appsflyer_dev_key").Reveal(), kOtherSecret);
    // A number is not accepted as a secret and reads as empty, like an absent key.
    EXPECT_TRUE(s.GetSecret("number").Empty());
    EXPECT_TRUE(s.GetSecret("absent").Empty());
    engine::log::SetConsoleLevel(engine::LogLevel::Info);

    const std::string all = logs.All();
    EXPECT_EQ(all.find(kSecretKey), std::string::npos) << all;
    EXPECT_EQ(all.find(kOtherSecret), std::string::npos) << all;
    // The tail is searched for on its own to catch a message that quotes just part of the value.
    EXPECT_EQ(all.find("XYZZY"), std::string::npos) << all;
    // The hash and the ordinary setting must be present, or an empty log would pass the searches
    // above.
    EXPECT_NE(all.find(Secret(kSecretKey).ToString()), std::string::npos) << all;
    EXPECT_NE(all.find("ads.interstitial_timeout = 30"), std::string::npos) << all;
}

TEST(SettingsTest, TheExampleFileLoadsWithEmptySecrets) {
    Settings s;
    engine::LogCapture logs;
    ASSERT_TRUE(
        s.LoadFile(std::filesystem::path(testing_support::SourceDir()) / "assets" / "settings.example.json"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
    bool anySecret = false;
    for (const std::string& key : s.Keys()) {
        if (Settings::IsSecretKey(key)) {
            // Guards against a loop that meets no secret key and so checks nothing.
            anySecret = true;
            EXPECT_TRUE(s.GetSecret(key).Empty()) << key;
        }
    }
    EXPECT_TRUE(anySecret);
    EXPECT_EQ(s.GetString("platform"), "linux");
}

TEST(SettingsTest, DefaultFileFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
    // only tells whether the variable was set, since unset and empty are different states to
    // restore.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(Settings::DefaultFile(), std::filesystem::path("/tmp/cfg/titan/settings.json"));
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
