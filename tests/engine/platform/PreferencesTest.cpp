/*
 * Runs the key-value store Preferences against real files, with a fresh TempFolder for each store
 * path. Persistence is proved by opening a second store on the same path, since the first one
 * could answer from memory. Where messages are checked, LogCapture is created ahead of the calls
 * that should produce them. The last test leaves explicit paths behind and goes through the
 * process-wide store, which is reached by setting the data folder and then reloading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

namespace {

using engine::Preferences;
using testing_support::TempFolder;

TEST(PreferencesTest, TypedValuesWithDefaults) {
    TempFolder temp;
    Preferences prefs(temp / "prefs.json");
    EXPECT_FALSE(prefs.HasKey("coins"));
    EXPECT_EQ(prefs.GetInt("coins", 7), 7);
    prefs.SetInt("coins", 120);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetString("GroupId_Key", "B");
    EXPECT_EQ(prefs.GetInt("coins"), 120);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("GroupId_Key"), "B");
    // Another kind of read gives the default; setting another kind replaces the value.
    EXPECT_EQ(prefs.GetFloat("coins", -1.f), -1.f);
    EXPECT_EQ(prefs.GetString("coins", "none"), "none");
    prefs.SetString("coins", "many");
    // The old number 120 must not come back here: a key holds one value, not one per kind.
    EXPECT_EQ(prefs.GetInt("coins", -1), -1);
    EXPECT_EQ(prefs.GetString("coins"), "many");
}

TEST(PreferencesTest, EveryChangeIsOnDiskAtOnce) {
    TempFolder temp;
    {
        Preferences prefs(temp / "prefs.json");
        prefs.SetInt("IS_FIRST_RUN_KEY", 0);
        prefs.SetFloat("money", 12.5f);
        prefs.SetString("date", "638000000000000000");
        prefs.SetString("empty", "");
        prefs.SetInt("gone", 1);
        // A deletion has to be written like a change, or the second store would still find the 1
        // set just above.
        prefs.DeleteKey("gone");
        // no Save(), no destructor work: the writes already happened
        Preferences reread(temp / "prefs.json");
        // The default 1 differs from the stored 0, so a lost key cannot pass for a stored zero.
        EXPECT_EQ(reread.GetInt("IS_FIRST_RUN_KEY", 1), 0);
        EXPECT_EQ(reread.GetFloat("money"), 12.5f);
        EXPECT_EQ(reread.GetString("date"), "638000000000000000");
        // An empty string counts as a stored value, so the key must exist after the reload.
        EXPECT_TRUE(reread.HasKey("empty"));
        EXPECT_FALSE(reread.HasKey("gone"));
        // Clearing must reach the file too: the store opened after this scope counts no keys.
        prefs.DeleteAll();
    }
    Preferences after(temp / "prefs.json");
    EXPECT_EQ(after.Count(), 0u);
}

TEST(PreferencesTest, ExtremeValuesSurviveTheFile) {
    TempFolder temp;
    // The smallest normal float. Writing it with a fixed number of decimals would turn it into
    // zero.
    const float tiny = 1.17549435e-38f;
    {
        Preferences prefs(temp / "prefs.json");
        prefs.SetInt("min", INT32_MIN);
        prefs.SetInt("max", INT32_MAX);
        prefs.SetFloat("tiny", tiny);
        // One third has no finite decimal form, so the file needs enough digits to read back the
        // identical float; the check below is exact, not approximate.
        prefs.SetFloat("third", 1.0f / 3.0f);
        // The quote, backslash and newline need escaping in JSON; the last two bytes are one UTF-8
        // character that must come back unchanged.
        prefs.SetString("text", "quote \" backslash \\ newline \n unicode \xc3\xa9");
    }
    Preferences prefs(temp / "prefs.json");
    EXPECT_EQ(prefs.GetInt("min"), INT32_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT32_MAX);
    EXPECT_EQ(prefs.GetFloat("tiny"), tiny);
    EXPECT_EQ(prefs.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(prefs.GetString("text"), "quote \" backslash \\ newline \n unicode \xc3\xa9");
}

TEST(PreferencesTest, NonFiniteFloatsAreRefused) {
    TempFolder temp;
    Preferences prefs(temp / "prefs.json");
    engine::LogCapture logs;
    prefs.SetFloat("x", 2.f);
    // JSON has no form for NaN or infinity, so both calls are refused with one warning each and
    // the earlier 2 stays.
    prefs.SetFloat("x", std::nanf(""));
    prefs.SetFloat("x", INFINITY);
    EXPECT_EQ(prefs.GetFloat("x"), 2.f);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2u);
}

TEST(PreferencesTest, ADamagedStoreIsMovedAsideAndTheStoreStartsEmpty) {
    // Some texts fail as JSON, others parse but break the expected shape. For example, 99999999999
    // is a valid number but above the int32 maximum 2147483647. A single bad entry condemns the
    // whole store.
    const char* damaged[] = {
        "{\"version\":1,\"values\":{\"a\":{\"type\":\"int\",\"val",  // cut short
        "[1,2,3]",
        "\x00\x01\x02 binary",
        "{\"version\":99,\"values\":{}}",
        "{\"version\":1}",
        "{\"version\":1,\"values\":{\"a\":{\"type\":\"int\",\"value\":\"seven\"}}}",
        "{\"version\":1,\"values\":{\"a\":{\"type\":\"int\",\"value\":99999999999}}}",
        "{\"version\":1,\"values\":{\"a\":{\"type\":\"colour\",\"value\":1}}}",
        "{\"version\":1,\"values\":{\"a\":5}}",
    };
    for (const char* text : damaged) {
        TempFolder temp;
        {
            // The inner scope closes the stream, so the text is on disk before the store opens it.
            std::ofstream out(temp / "prefs.json", std::ios::binary);
            out << text;
        }
        // Loading happens in the constructor, so the capture must exist first. A new one per text
        // keeps an earlier message from satisfying the check.
        engine::LogCapture logs;
        Preferences prefs(temp / "prefs.json");
        EXPECT_EQ(prefs.Count(), 0u) << text;
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "damaged")) << text;
        EXPECT_TRUE(std::filesystem::exists(temp / "prefs.json.corrupt")) << text;
        // The store works on: the next change writes a sound file.
        prefs.SetInt("after", 3);
        EXPECT_EQ(Preferences(temp / "prefs.json").GetInt("after"), 3) << text;
    }
}

TEST(PreferencesTest, AnOversizedStoreIsTreatedAsDamaged) {
    TempFolder temp;
    {
        std::ofstream out(temp / "prefs.json", std::ios::binary);
        // The JSON is well formed and holds a string of 17 MiB, so size is the one reason left to
        // reject it.
        out << "{\"version\":1,\"values\":{\"k\":{\"type\":\"string\",\"value\":\""
            << std::string(17u << 20, 'x') << "\"}}}";
    }
    engine::LogCapture logs;
    Preferences prefs(temp / "prefs.json");
    EXPECT_EQ(prefs.Count(), 0u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "larger than"));
    EXPECT_TRUE(std::filesystem::exists(temp / "prefs.json.corrupt"));
}

TEST(PreferencesTest, AFailedWriteIsLoggedAndTheValueKept) {
    TempFolder temp;
    { std::ofstream(temp / "blocker") << "a file where the folder should be"; }
    // The parent of this path is a regular file, so the write fails whatever the user's
    // permissions are.
    Preferences prefs(temp / "blocker" / "prefs.json");
    engine::LogCapture logs;
    prefs.SetInt("coins", 5);
    EXPECT_TRUE(prefs.LastWriteFailed());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "cannot write the store"));
    EXPECT_EQ(prefs.GetInt("coins"), 5);
}

TEST(PreferencesTest, TheProcessStoreLivesInTheDataFolder) {
    TempFolder temp;
    engine::SetDataFolder(temp.Path());
    engine::ReloadPrefs();
    engine::Prefs().SetInt("k", 4);
    EXPECT_TRUE(std::filesystem::exists(temp / "prefs.json"));
    engine::SetDataFolder(temp / "other");
    // The reload makes the process store follow the new folder. Nothing was saved there, so a
    // surviving "k" would mean that values were carried over from the old one.
    engine::ReloadPrefs();
    EXPECT_FALSE(engine::Prefs().HasKey("k"));
}

}  // namespace
