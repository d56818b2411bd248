#pragma once
// A headless engine with the device services of a run (platform, main-thread channel, HTTP), a fresh data
// folder, a calendar clock that stands still until moved, and every SDK stand-in started afresh; plus a
// reader of the stand-ins' journals.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TempFolder.h"
#include "services/amplitude/AmplitudeSdk.h"
#include "services/appmetrica/AppMetricaSdk.h"
#include "services/appsflyer/AppsFlyerSdk.h"
#include "services/common/CalendarTime.h"
#include "services/common/WallClock.h"
#include "services/facebook/FacebookSdk.h"
#include "services/installreferrer/InstallReferrerPlatform.h"
#include "support/EngineFixture.h"

namespace testing_support {

// 2024-03-10T10:00:00Z, a Sunday; the local zone is one hour east.
inline constexpr int64_t kStartUtcMillis = 1710064800000LL;
inline constexpr int32_t kLocalOffsetSeconds = 3600;

// Settings every stand-in world starts from: recognisable secrets, so a test can look for them.
inline const char* kStandInSettings = R"({
  "secrets": {
    "appsflyer_dev_key": "AF-DEV-KEY-7f3e9a",
    "appsflyer_bundle_id": "com.example.titan.bundle",
    "appsflyer_appstore_app_id": "id1234567890store",
    "facebook_app_id": "FB-APP-ID-55512",
    "appmetrica_api_key": "AM-API-KEY-0c1d2e",
    "amplitude_api_key": "AMP-API-KEY-9b8a7c"
  }
})";
inline std::vector<std::string> StandInSecretTexts() {
    return {"AF-DEV-KEY-7f3e9a", "com.example.titan.bundle", "id1234567890store",
            "FB-APP-ID-55512",   "AM-API-KEY-0c1d2e",        "AMP-API-KEY-9b8a7c"};
}

inline void ResetStandIns() {
    services::facebook::FacebookSdk::Reset();
    services::appmetrica::AppMetricaSdk::Reset();
    services::appsflyer::AppsFlyerSdk::Reset();
    services::amplitude::AmplitudeSdk::Reset();
    services::installreferrer::InstallReferrerPlatform::Reset();
}

class StandInWorld : public EngineTest {
protected:
    // `settingsJson` is applied over kStandInSettings.
    explicit StandInWorld(const std::string& settingsJson = "{}") {
        engine::SetDataFolder(folder.Path());
        engine::ReloadPrefs();
        clock = std::make_shared<services::FixedWallClock>(kStartUtcMillis, kLocalOffsetSeconds);
        services::SetWallClock(clock);
        settings.LoadText(kStandInSettings, "stand-in settings");
        settings.LoadText(settingsJson, "test settings");
        MakePlatform();
        ResetStandIns();
    }
    ~StandInWorld() override {
        services::SetWallClock(nullptr);
        engine::SetDataFolder(engine::DataFolder::DefaultRoot());
    }
    void TearDown() override {
        // The stand-ins' pending work reaches into the platform and the engine: they go first.
        ResetStandIns();
        EngineTest::TearDown();
        platform.reset();
    }
    // Replaces the platform (new settings for the stand-ins made after this).
    void MakePlatform() {
        platform.reset();
        platform = std::make_unique<engine::Platform>(Eng(), settings);
    }

    // Every line of journal/<service>.jsonl, in order.
    std::vector<nlohmann::ordered_json> Journal(const std::string& service) const {
        std::vector<nlohmann::ordered_json> lines;
        const auto text = engine::Data().Read("journal/" + service + ".jsonl");
        if (!text)
            return lines;
        size_t start = 0;
        while (start < text->size()) {
            const size_t end = text->find('\n', start);
            const std::string line =
                text->substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty())
                lines.push_back(nlohmann::ordered_json::parse(line));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return lines;
    }
    // The journal lines of one operation.
    std::vector<nlohmann::ordered_json> Calls(const std::string& service, const std::string& op) const {
        std::vector<nlohmann::ordered_json> calls;
        for (auto& line : Journal(service)) {
            if (line["op"] == op)
                calls.push_back(line);
        }
        return calls;
    }
    // The names of the events an SDK was handed, in order.
    std::vector<std::string> EventNames(const std::string& service) const {
        static const std::pair<const char*, const char*> kEventOps[] = {{"facebook", "log_app_event"},
                                                                        {"appmetrica", "report_event"},
                                                                        {"appsflyer", "send_event"},
                                                                        {"amplitude", "log_event"}};
        std::string op;
        for (const auto& [name, eventOp] : kEventOps) {
            if (service == name)
                op = eventOp;
        }
        std::vector<std::string> names;
        for (const auto& call : Calls(service, op))
            names.push_back(call["args"]["name"]);
        return names;
    }

    TempFolder folder;
    engine::Settings settings;
    std::unique_ptr<engine::Platform> platform;
    std::shared_ptr<services::FixedWallClock> clock;
};

}  // namespace testing_support
