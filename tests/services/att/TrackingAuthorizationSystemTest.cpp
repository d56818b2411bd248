// The App Tracking Transparency stand-in: a scripted answer on a later frame, the status before and
// after, and the identifier only once authorised.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "services/att/TrackingAuthorizationSystem.h"
#include "support/EngineFixture.h"

namespace att_testing {

using services::att::SystemStatus;
using services::att::TrackingAuthorizationSystem;

class AttTest : public testing_support::EngineTest {
protected:
    AttTest() {
        engine::SetDataFolder(data.Path());
        TrackingAuthorizationSystem::Reset();
    }
    void TearDown() override {
        platform.reset();
        EngineTest::TearDown();
        engine::SetGlobalSettings(engine::Settings());
        TrackingAuthorizationSystem::Reset();
    }
    void UsePlatform(const std::vector<std::pair<std::string, std::string>>& values) {
        engine::Settings settings;
        for (const auto& [k, v] : values)
            settings.Set(k, v);
        engine::SetGlobalSettings(settings);
        platform = std::make_unique<engine::Platform>(Eng(), engine::GlobalSettings());
    }
    testing_support::TempFolder data;
    std::unique_ptr<engine::Platform> platform;
};

TEST_F(AttTest, TheScriptedAnswerArrivesOnALaterFrameAndBecomesTheStatus) {
    const struct {
        const char* answer;
        std::optional<SystemStatus> delivered;
    } cases[] = {
        {"", SystemStatus::Denied},
        {"authorized", SystemStatus::Authorized},
        {"restricted", SystemStatus::Restricted},
        {"not_determined", SystemStatus::NotDetermined},
        {"sometimes", SystemStatus::Denied},
        {"none", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TrackingAuthorizationSystem::Reset();
        UsePlatform({{"att.answer", c.answer}});
        EXPECT_EQ(TrackingAuthorizationSystem::Status(), SystemStatus::NotDetermined);
        std::optional<SystemStatus> heard;
        TrackingAuthorizationSystem::RequestAuthorization([&](SystemStatus s) { heard = s; });
        EXPECT_FALSE(heard);
        Step(2);
        EXPECT_EQ(heard, c.delivered);
        EXPECT_EQ(TrackingAuthorizationSystem::Status(), c.delivered.value_or(SystemStatus::NotDetermined));
        platform.reset();
    }
}

TEST_F(AttTest, TheIdentifierIsZerosUntilAuthorised) {
    UsePlatform({{"att.status", "denied"}, {"att.idfa", "6D92078A-8246-4BA4-AE5B-76104861E7DC"}});
    EXPECT_EQ(TrackingAuthorizationSystem::Status(), SystemStatus::Denied);
    EXPECT_EQ(TrackingAuthorizationSystem::IdentifierForAdvertising(),
              TrackingAuthorizationSystem::ZERO_IDENTIFIER);
    platform.reset();
    UsePlatform({{"att.status", "authorized"}, {"att.idfa", "6D92078A-8246-4BA4-AE5B-76104861E7DC"}});
    EXPECT_EQ(TrackingAuthorizationSystem::IdentifierForAdvertising(),
              "6D92078A-8246-4BA4-AE5B-76104861E7DC");
    TrackingAuthorizationSystem::RegisterAppForAdNetworkAttribution();
    TrackingAuthorizationSystem::UpdateConversionValue(5);
    EXPECT_TRUE(engine::Data().Exists(TrackingAuthorizationSystem::JOURNAL));
}

}  // namespace att_testing
