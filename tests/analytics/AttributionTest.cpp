// The attribution and social SDKs start as their components say: AppsFlyer in debug mode when
// configured, with the platform's application id; Facebook once at a time, ready only when it succeeded;
// the install-referrer bridge's answer reaches its result by name.

#include <gtest/gtest.h>

#include "AnalyticsWorld.h"
#include "analytics/attribution/AppsFlyerManager.h"
#include "analytics/attribution/InstallReffererBridge.h"
#include "engine/data/FieldJson.h"

namespace analytics_testing {

using Zemra::Core::Analytics::AppsFlyerConfig;
using Zemra::Core::Analytics::AppsFlyerManager;
using Zemra::Core::Analytics::FacebookManager;

class AttributionTest : public AnalyticsWorld {
protected:
    AppsFlyerManager* MakeAppsFlyer(bool debugging) {
        config = std::make_shared<AppsFlyerConfig>();
        engine::ReadFieldsJson(
            R"({"Key": {"m_androidKey": "appsflyer_dev_key", "m_iosKey": "appsflyer_dev_key"},
            "AppId": {"m_bundleId": "appsflyer_bundle_id", "m_appstoreAppId": "appsflyer_appstore_app_id"},
            "m_isDebugging": )" +
                std::string(debugging ? "true" : "false") + "}",
            engine::FieldsOf(*config), errors);
        auto* manager = Make("AppsFlyer")->AddComponent<AppsFlyerManager>();
        // Set between AddComponent and Step, since the start needs the config for the ids it
        // passes to init_sdk. The pointer is raw: the fixture's shared_ptr keeps the object alive.
        manager->config.Reset(config.get());
        Step();
        return manager;
    }
    std::vector<std::string> Ops(const std::string& service) const {
        std::vector<std::string> ops;
        for (const auto& line : Journal(service))
            ops.push_back(line["op"]);
        return ops;
    }

    std::shared_ptr<AppsFlyerConfig> config;
    engine::DataErrors errors;
};

TEST_F(AttributionTest, AppsFlyerStartsInDebugModeWhenConfiguredAndSoDoesItsRevenueModule) {
    AppsFlyerManager* manager = MakeAppsFlyer(true);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    EXPECT_EQ(Ops("appsflyer"), (std::vector<std::string>{"set_is_debug", "init_sdk", "start_sdk"}));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "AppsFlyer.startSDK"));
    // Called only after the exact list of operations is compared, because its own entries land in
    // the same journal.
    manager->AppsFlyerAdRevenueStart();
    const auto revenue = Calls("appsflyer", "ad_revenue_start");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["args"]["sources"].dump(), R"(["MoPub"])");
    EXPECT_TRUE(services::appsflyer::AppsFlyerSdk::Instance().AdRevenueDebug());
}

TEST_F(AttributionTest, WithoutDebuggingNeitherIsInDebugMode) {
    MakeAppsFlyer(false)->AppsFlyerAdRevenueStart();
    // The debug calls are absent altogether, rather than made with false.
    EXPECT_TRUE(Calls("appsflyer", "set_is_debug").empty());
    EXPECT_TRUE(Calls("appsflyer", "ad_revenue_set_is_debug").empty());
}

TEST_F(AttributionTest, TheApplicationIdIsTheBundleIdOnAndroidAndTheStoreIdElsewhere) {
    struct Case {
        const char* platform;
        const char* appId;
    } cases[] = {{"android", "com.example.titan.bundle"},
                 {"ios", "id1234567890store"},
                 {"linux", "id1234567890store"}};
    for (const Case& c : cases) {
        settings.Set("platform", c.platform);
        MakePlatform();
        testing_support::ResetStandIns();
        // The journal has to be emptied for each platform: the size check expects this round's
        // single init_sdk, and old entries would add to it.
        engine::Data().Delete("journal/appsflyer.jsonl");
        MakeAppsFlyer(false);
        const auto init = Calls("appsflyer", "init_sdk");
        ASSERT_EQ(init.size(), 1u) << c.platform;
        EXPECT_EQ(init[0]["args"]["app_id"], engine::Secret(c.appId).ToString()) << c.platform;
        EXPECT_EQ(init[0]["args"]["dev_key"], engine::Secret("AF-DEV-KEY-7f3e9a").ToString());
        // The old manager goes before the next MakeAppsFlyer replaces the config it was given.
        engine::Destroy(AppsFlyerManager::Instance()->Object());
        Step();
    }
}

TEST_F(AttributionTest, FacebookStartsOnceAtATimeAndIsReadyOnlyWhenItSucceeded) {
    settings.Set("services.facebook.init", "fail");
    MakePlatform();
    testing_support::ResetStandIns();
    auto* manager = Make("Facebook")->AddComponent<FacebookManager>();
    Step();  // OnStart: TryInit
    // Falls while the component's own try is still running, so it adds no second init.
    manager->TryInit();
    EXPECT_TRUE(manager->UnderInitialization());
    Step(3);
    EXPECT_EQ(Calls("facebook", "init").size(), 1u) << "no second start while one runs";
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "Failed to Initialize the Facebook SDK"));
    EXPECT_FALSE(manager->IsInitialized().Value());

    // Changes the outcome on the live SDK and leaves the journal in place. The counts below
    // therefore go on from the failed try: one more init makes 2, with the first activate_app.
    services::facebook::FacebookSdk::Instance().GetScript().init = services::facebook::InitOutcome::Succeed;
    manager->TryInit();
    Step(3);
    EXPECT_TRUE(manager->IsInitialized().Value()) << "a later try may succeed";
    EXPECT_EQ(Calls("facebook", "activate_app").size(), 1u);

    // No Step follows, so the activation has to happen within the call itself.
    manager->TryInit();
    EXPECT_EQ(Calls("facebook", "init").size(), 2u) << "an SDK already up is only activated";
    EXPECT_EQ(Calls("facebook", "activate_app").size(), 2u);
}

TEST_F(AttributionTest, AnSdkFoundReadyMakesTheManagerReady) {
    services::facebook::FacebookSdk::Instance().Init({}, {});
    // Two frames let this direct Init finish, so the manager finds the SDK ready when it starts
    // and a single frame is enough for it.
    Step(2);
    auto* manager = Make("Facebook")->AddComponent<FacebookManager>();
    Step();
    EXPECT_TRUE(manager->IsInitialized().Value());
}

TEST_F(AttributionTest, TheBridgesAnswerFindsItsObjectByName) {
    // The object exists as soon as the call returns, while the answer takes some frames to arrive.
    auto result = Zemra::Core::Analytics::InstallReffererBridge::GetAttributionDetails();
    engine::SceneObject* object = Eng().FindObject("InstallReffererBridge");
    ASSERT_NE(object, nullptr) << "made when the request starts";
    EXPECT_EQ(object->GetScene(), &Eng().PersistentScene()) << "kept across scene loads";
    EXPECT_FALSE(result.IsDone());
    Step(4);
    ASSERT_TRUE(result.IsDone());
    EXPECT_EQ(*result.Value(), services::installreferrer::InstallReferrerPlatform::DEFAULT_DETAILS);
    EXPECT_EQ(Calls("install_referrer", "set_context").size(), 1u);
}

}  // namespace analytics_testing
