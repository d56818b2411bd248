// The App Tracking Transparency stand-in: a scripted answer on a later frame, the status before and
// after, and the identifier only once authorised.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "services/StandInFixture.h"
#include "services/att/TrackingAuthorizationSystem.h"

namespace att_testing {

using services::att::SystemStatus;
using services::att::TrackingAuthorizationSystem;

// The system under test keeps its state in statics, which outlive a test. It is therefore cleared
// both before and after each one.
class AttTest : public services_testing::StandInTest {
protected:
    AttTest() { TrackingAuthorizationSystem::Reset(); }
    // The base teardown runs first and the statics are cleared last, so nothing that happens
    // during teardown can carry over into the next test.
    void TearDown() override {
        StandInTest::TearDown();
        TrackingAuthorizationSystem::Reset();
    }
};

TEST_F(AttTest, TheScriptedAnswerArrivesOnALaterFrameAndBecomesTheStatus) {
    const struct {
        const char* answer;
        // Empty means the callback is not called at all, which differs from hearing NotDetermined.
        // An empty or unknown answer such as "sometimes" is heard as Denied.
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
        // Without this the status left by the previous row would fail the NotDetermined check
        // below.
        TrackingAuthorizationSystem::Reset();
        UsePlatform({{"att.answer", c.answer}});
        EXPECT_EQ(TrackingAuthorizationSystem::Status(), SystemStatus::NotDetermined);
        std::optional<SystemStatus> heard;
        TrackingAuthorizationSystem::RequestAuthorization([&](SystemStatus s) { heard = s; });
        // The request must return before the answer is given, so callers can rely on the callback
        // not running inside their own call.
        EXPECT_FALSE(heard);
        Step(2);
        EXPECT_EQ(heard, c.delivered);
        // With "none" nothing was delivered, so the status has to stay as it was before the
        // request.
        EXPECT_EQ(TrackingAuthorizationSystem::Status(), c.delivered.value_or(SystemStatus::NotDetermined));
        platform.reset();
    }
}

// The same identifier is configured in both halves and only the status differs, so the status
// alone decides what is returned.
TEST_F(AttTest, TheIdentifierIsZerosUntilAuthorised) {
    UsePlatform({{"att.status", "denied"}, {"att.idfa", "6D92078A-8246-4BA4-AE5B-76104861E7DC"}});
    EXPECT_EQ(TrackingAuthorizationSystem::Status(), SystemStatus::Denied);
    EXPECT_EQ(TrackingAuthorizationSystem::IdentifierForAdvertising(),
              TrackingAuthorizationSystem::ZERO_IDENTIFIER);
    // The first platform is dropped before another is made with the new settings.
    platform.reset();
    UsePlatform({{"att.status", "authorized"}, {"att.idfa", "6D92078A-8246-4BA4-AE5B-76104861E7DC"}});
    EXPECT_EQ(TrackingAuthorizationSystem::IdentifierForAdvertising(),
              "6D92078A-8246-4BA4-AE5B-76104861E7DC");
    // Neither call gives a result to check here, so the journal's existence is the evidence that
    // something was recorded.
    TrackingAuthorizationSystem::RegisterAppForAdNetworkAttribution();
    TrackingAuthorizationSystem::UpdateConversionValue(5);
    EXPECT_TRUE(engine::Data().Exists(TrackingAuthorizationSystem::JOURNAL));
}

}  // namespace att_testing
