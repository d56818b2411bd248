// The JSON store round-trips a record under a key, tells an empty key from a filled one, and a broken
// text is logged and leaves the record as it was.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "framework/core/storage/Storage.h"

namespace framework_testing {

using namespace Zemra::Core;

// The record under test. Its class name goes into the saved text as "$type", and the names given
// in Fields become the JSON keys.
class LaunchData : public PersistentData {
    TITAN_PERSISTENT(LaunchData)
public:
    // The key "Sessions" is repeated in the broken texts further down, so a rename here has to be
    // made there too.
    void Fields(engine::FieldVisitor& f) override {
        f.Field("FirstLaunch", FirstLaunch);
        f.Field("Sessions", Sessions);
        f.Field("Sent", Sent);
    }
    int64_t FirstLaunch = 0;
    int Sessions = 0;
    std::vector<std::string> Sent;
};

// Holds its record through a shared pointer, so Load can put a new record in place of the old one
// instead of writing into it.
class LaunchModule : public IPersistence {
public:
    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool v) override { m_justCreate = v; }
    std::shared_ptr<PersistentData> Persistence() const override { return m_data; }
    void SetPersistence(std::shared_ptr<PersistentData> data) override { m_data = std::move(data); }
    // The cast is unchecked, so the module must hold a LaunchData. Load keeps to this in the round
    // trip by making the record of the saved class again.
    LaunchData& Data() { return static_cast<LaunchData&>(*m_data); }

    bool m_justCreate = true;
    std::shared_ptr<PersistentData> m_data = std::make_shared<LaunchData>();
};

class StorageTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The process id keeps test runs at the same time apart. Tests within one process share the
    // folder, so TearDown has to delete it or the next test would find old keys.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("titan-storage-" + std::to_string(::getpid()));
    // Built after the folder path and before the storage, because it needs the first and the
    // second keeps a pointer to it.
    engine::Preferences prefs{folder / "prefs.json"};
    Storage storage{&prefs};
    engine::LogCapture logs;
};

// The second Preferences object reads the same file and shares no memory with the first, so the
// values can only come back if Save reached the disk.
TEST_F(StorageTest, ARecordComesBackAsItsOwnClass) {
    LaunchModule saved;
    saved.Data().FirstLaunch = 1700000000;
    saved.Data().Sessions = 3;
    saved.Data().Sent = {"install", "day_1"};
    EXPECT_EQ(storage.Save(saved, "AnalyticsData").Value(), true);

    engine::Preferences reread(folder / "prefs.json");  // as the next run sees it
    Storage next(&reread);
    LaunchModule loaded;
    // Holding the old record keeps it alive, so its address cannot be reused and the pointer
    // comparison below means something.
    const auto before = loaded.Persistence();
    EXPECT_EQ(next.Load(loaded, "AnalyticsData").Value(), true);
    EXPECT_NE(loaded.Persistence(), before) << "the record is replaced";
    EXPECT_EQ(loaded.Data().FirstLaunch, 1700000000);
    EXPECT_EQ(loaded.Data().Sessions, 3);
    EXPECT_EQ(loaded.Data().Sent, (std::vector<std::string>{"install", "day_1"}));
    EXPECT_NE(reread.GetString("AnalyticsData").find("\"$type\": \"LaunchData\""), std::string::npos);
}

// Three states of one key: absent, present with empty text, and "{}". The last counts as filled
// although it holds no fields.
TEST_F(StorageTest, HasPropertyIsFalseForAMissingOrEmptyText) {
    EXPECT_EQ(storage.HasProperty("AnalyticsData").Value(), false);
    prefs.SetString("AnalyticsData", "");
    EXPECT_EQ(storage.HasProperty("AnalyticsData").Value(), false);
    prefs.SetString("AnalyticsData", "{}");
    EXPECT_EQ(storage.HasProperty("AnalyticsData").Value(), true);
}

// Each text fails in its own way: it is not JSON, it is an array where an object is needed, it has
// a string where Sessions wants a number, or it is nested too deep.
TEST_F(StorageTest, ABrokenTextIsLoggedAndLeavesTheRecord) {
    // The last one nests deep enough to use up the stack if it were walked.
    const std::string deep = "{\"Sessions\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& text :
         {std::string("{not json"), std::string("[1, 2]"), std::string(R"({"Sessions": "many"})"), deep}) {
        prefs.SetString("AnalyticsData", text);
        LaunchModule module;
        // Nine differs from the default of 0, so a record that was reset, and not just one that
        // was replaced, would fail the check.
        module.Data().Sessions = 9;
        const auto before = module.Persistence();
        EXPECT_EQ(storage.Load(module, "AnalyticsData").Value(), false) << text.substr(0, 40);
        EXPECT_EQ(module.Persistence(), before);
        EXPECT_EQ(module.Data().Sessions, 9);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                                  "Error on load framework_testing.LaunchModule by key 'AnalyticsData': "))
            << logs.All();
        // Without this an error logged for an earlier text would satisfy the check for the next
        // one.
        logs.Clear();
    }
}

// The namespace and the class are joined by a dot, not by "::". The key is what finds saved data
// again, so its form has to stay the same between runs.
TEST(PersistenceKeyTest, TheDefaultKeyIsTheFullClassName) {
    LaunchModule module;
    EXPECT_EQ(IPersistenceExtensions::GetDefaultSaveKey(module), "framework_testing.LaunchModule");
}

}  // namespace framework_testing
