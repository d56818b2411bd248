// What every stand-in shares: one journal line per call in a fixed form, keys only by their hash, a
// journal that stays small across runs; and the AppsFlyer device id that survives restarts.

#include <gtest/gtest.h>

#include "services/StandInWorld.h"
#include "services/common/ServiceJournal.h"

namespace services_testing {

class StandInsTest : public testing_support::StandInWorld {};

TEST_F(StandInsTest, AJournalLineSaysWhenWhatAndWithWhat) {
    Step(3);
    services::appsflyer::AppsFlyerSdk::Instance().InitSDK(
        engine::Secret("AF-DEV-KEY-7f3e9a"), engine::Secret("id1234567890store"), "AppsFlyerManager");
    services::appsflyer::AppsFlyerSdk::Instance().StartSDK();
    const auto lines = Journal("appsflyer");
    ASSERT_EQ(lines.size(), 2u);
    // Comparing the dumped text also fixes the order of the fields. Frame 3 comes from Step(3),
    // the time from the fixed clock, and both secrets are expected in their ToString form.
    EXPECT_EQ(lines[0].dump(),
              R"({"seq":1,"utc":"2024-03-10T10:00:00Z","frame":3,"op":"init_sdk","args":{"dev_key":")" +
                  engine::Secret("AF-DEV-KEY-7f3e9a").ToString() + R"(","app_id":")" +
                  engine::Secret("id1234567890store").ToString() + R"(","receiver":"AppsFlyerManager"}})");
    EXPECT_EQ(lines[1]["seq"], 2);
    EXPECT_EQ(lines[1]["args"], nlohmann::ordered_json::object());
}

TEST_F(StandInsTest, AJournalGrownTooLargeIsMovedAsideBeforeTheNextRun) {
    // One byte past the limit. The filler is not JSON, so Journal would throw if it were still in
    // the new file.
    const std::string big(services::ServiceJournal::MAX_BYTES + 1, 'x');
    ASSERT_TRUE(engine::Data().Write("journal/probe.jsonl", big));
    services::ServiceJournal journal("probe");
    journal.Record("first");
    journal.Record("second");
    EXPECT_EQ(engine::Data().Read("journal/probe.jsonl.old")->size(), big.size());
    EXPECT_EQ(Journal("probe").size(), 2u);
}

TEST_F(StandInsTest, TheDeviceIdSurvivesRestartsAndADamagedFileGivesANewOne) {
    const std::string id = services::appsflyer::AppsFlyerSdk::Instance().GetAppsFlyerId();
    EXPECT_EQ(id.size(), 33u) << id;
    EXPECT_EQ(id.find('-'), 13u) << "milliseconds, a dash, 19 digits";
    services::appsflyer::AppsFlyerSdk::Reset();
    EXPECT_EQ(services::appsflyer::AppsFlyerSdk::Instance().GetAppsFlyerId(), id);

    // Well-formed JSON with a number where the id's text belongs, so a check of the syntax alone
    // would let it through.
    ASSERT_TRUE(
        engine::Data().Write(services::appsflyer::AppsFlyerSdk::DEVICE_ID_FILE, "{\"device_id\": 5}"));
    services::appsflyer::AppsFlyerSdk::Reset();
    const std::string fresh = services::appsflyer::AppsFlyerSdk::Instance().GetAppsFlyerId();
    EXPECT_NE(fresh, id);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "is damaged"));
    services::appsflyer::AppsFlyerSdk::Reset();
    EXPECT_EQ(services::appsflyer::AppsFlyerSdk::Instance().GetAppsFlyerId(), fresh) << "and keeps that one";
}

}  // namespace services_testing
