// The analytics module as start-up installs it from the shipped data ("CoreLoaderConfigs" and the files it
// names): the hub behind IAnalytics with its
// four back ends, the attribution and social managers, the milestones started by their waiter; then a
// whole session end to end, which leaves no key, id or secret in any journal or log line.

#include <gtest/gtest.h>

#include <filesystem>

#include "AnalyticsWorld.h"
#include "ads/Registration.h"
#include "analytics/Registration.h"
#include "analytics/attribution/AppsFlyerManager.h"
#include "analytics/game/GameAnalyticsController.h"
#include "analytics/ua/UAEventsController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/data/AssetLibrary.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Registration.h"
#include "framework/core/commands/ICommand.h"
#include "framework/core/context/ProjectContext.h"
#include "framework/core/loader/CoreInstaller.h"
#include "framework/core/loader/WaitersController.h"
#include "framework/core/utils/MIServiceLocator.h"
#include "framework/ui/Registration.h"
#include "privacy/Registration.h"
#include "services/TestCollector.h"

namespace analytics_testing {

using Zemra::Core::Analytics::UAEventsController;

// Builds a project context the way start-up does, then checks what the container holds and which
// events reach each back end. The fixture registers the classes of five modules; Install then
// creates the context and runs its installers, and RunWaiters drives the start-up loader found in
// that context, so a test calls them in this order. A second fixture derives from this one, adds a
// collector that receives Amplitude's uploads, and plays one session whose journals and log are
// then searched for secrets.
class ModuleTest : public AnalyticsWorld {
protected:
    explicit ModuleTest(const std::string& settingsJson = "{}") : AnalyticsWorld(settingsJson) {
        auto& registry = engine::ClassRegistry::Global();
        Zemra::Core::RegisterFrameworkCoreClasses(registry);
        Zemra::Core::UI::RegisterFrameworkUiClasses(registry);  // the shipped configs name its installer too
        RegisterAnalyticsClasses(registry);
        Zemra::Privacy::RegisterPrivacyClasses(registry);  // and the privacy module's installers
        Zemra::Core::Ads::RegisterAdsClasses(registry);  // and the ad module's
    }
    void TearDown() override {
        // The context goes first, while everything the base class tears down is still up.
        context.reset();
        AnalyticsWorld::TearDown();
    }
    // Call this before RunWaiters or any use of context, which is null until then.
    void Install() {
        context = std::make_unique<Zemra::Core::ProjectContext>(&scenes);
        Zemra::Core::CoreLoadingInstaller::ProjectContextRegistration(*context);
        context->Install();
    }
    // Runs the start-up waiters to their end.
    bool RunWaiters() {
        auto loader = context->Container().Resolve<Zemra::Core::IWaitersController>()->GetWaitersLoader();
        // Without a loader the result is false, so the caller's ASSERT_TRUE reports it instead of
        // a null pointer being used.
        if (!loader)
            return false;
        bool done = false;
        // Attached before Execute, so that a loader which completes inside Execute is still
        // noticed. The handler writes to the local done by reference, so it must not fire after
        // this function returns.
        auto connection =
            loader->AddCompleted([&done](Zemra::Core::Commands::ICommand&, bool) { done = true; });
        loader->Execute();
        // A loader that never completes costs 30 steps and gives false rather than a hang.
        for (int i = 0; i < 30 && !done; ++i)
            Step();
        return done;
    }

    // The order of these three members matters: scenes is built from assets and context gets a
    // pointer to scenes. Destruction runs in reverse, so each goes before what it was built on.
    engine::AssetLibrary assets{testing_support::SourceDir() + "/assets"};
    engine::SceneManager scenes{Eng(), assets};
    std::unique_ptr<Zemra::Core::ProjectContext> context;
};

TEST_F(ModuleTest, StartUpInstallsTheHubItsBackEndsAndTheMilestones) {
    Install();
    auto& container = context->Container();
    EXPECT_EQ(container.Resolve<IAnalytics>(), ZemraAdsAnalytics::InstancePtr())
        << "the hub replaces the dummy";
    EXPECT_EQ(container.ResolveAll<AnalyticsManager>().size(), 4u);
    // Comparing the list of types checks the order of the back ends as well as their presence.
    std::vector<AnalyticsType> types;
    for (AnalyticsManager* manager : Hub().Managers())
        types.push_back(manager->Type());
    EXPECT_EQ(types, (std::vector<AnalyticsType>{AnalyticsType::Facebook, AnalyticsType::AppMetrica,
                                                 AnalyticsType::Appsflyer, AnalyticsType::Amplitude}));
    EXPECT_NE(Zemra::Core::Analytics::AppsFlyerManager::Instance(), nullptr);
    EXPECT_NE(Zemra::Core::Analytics::FacebookManager::Instance(), nullptr);
    EXPECT_EQ(Hub().ParametersFiller().Size(), 1u) << "the milestones' session_id filler";
    EXPECT_TRUE(logs_.Contains("Initialize UAEvent"));
    // Counted before the waiters run, so this covers the installation alone.
    EXPECT_EQ(logs_.Count(engine::LogLevel::Error), 0u) << logs_.All();

    ASSERT_TRUE(RunWaiters());
    // The first start counts as session 1, which is where the name sessions_start_1 below comes
    // from.
    EXPECT_EQ(container.Resolve<UAEventsController>()->Data().m_sessionsCount, 1);
    Step(5);
    EXPECT_EQ(EventNames("appsflyer"), (std::vector<std::string>{"sessions_start_1", "day_1_session"}));
    EXPECT_EQ(EventNames("facebook"), std::vector<std::string>{"bi_install"})
        << "queued until Facebook was up";
    // bi_install goes to both Facebook and Amplitude, bi_install_aso to Amplitude alone, and the
    // exact lists show that AppsFlyer gets neither.
    EXPECT_EQ(EventNames("amplitude"), (std::vector<std::string>{"bi_install", "bi_install_aso"}));
    EXPECT_EQ(Calls("appsflyer", "start_sdk").size(), 1u);
}

class SessionTest : public ModuleTest {
protected:
    // The collector must be running before its address is read, and the address is set before the
    // platform is made and the module installed.
    SessionTest() : ModuleTest(R"({"platform": "android"})") {
        collector.Start();
        settings.Set("analytics.amplitude.prod_url", collector.Url());
        MakePlatform();
        testing_support::ResetStandIns();
    }
    testing_support::TestCollector collector;
};

TEST_F(SessionTest, NoKeyIdOrSecretInAnyJournalOrLog) {
    Install();
    ASSERT_TRUE(RunWaiters());
    auto* locator = Make("Locator")->AddComponent<Zemra::Core::MIServiceLocator>();
    locator->Inject(context->Container());
    auto* front = Make("GameAnalytics")->AddComponent<game::GameAnalyticsController>();
    front->SetAmplitude(Make("Amplitude")->AddComponent<game::AmplitudeController>());
    front->Initialize();
    game::FlowServices::Analytics().SendEvent("game_complete_load", {{"level_number", 1}}, false,
                                              game::AnalyticsTargets::Default, true);
    front->AdvertisingManager_OnShowInterstitial("before_result_screen");
    Zemra::Core::Analytics::AppsFlyerManager::Instance()->AppsFlyerAdRevenueStart();
    Step(5);  // the referral report
    Hub().OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    // Each round waits for network activity and then steps the engine. The loop ends at the fourth
    // event or after 600 rounds, where the assertion below fails the test.
    for (int i = 0; i < 600 && collector.Events().size() < 4; ++i) {
        platform->GetHttp().WaitForActivity(2);
        Step();
    }

    // The data did reach the server, with the key and the device id it needs.
    const std::string deviceId = services::appsflyer::AppsFlyerSdk::Instance().GetAppsFlyerId();
    // This must be an ASSERT, because the next checks read element 0.
    ASSERT_GE(collector.Events().size(), 4u);
    EXPECT_EQ(collector.Events()[0]["event_properties"]["appsflyer_device_id"], deviceId);
    EXPECT_EQ(collector.ApiKeys()[0], "AMP-API-KEY-9b8a7c");

    std::vector<std::string> secrets = testing_support::StandInSecretTexts();
    // The id is read from the SDK at run time and joins the fixed texts: the server may have it,
    // the journals and the log may not.
    secrets.push_back(deviceId);
    std::string journals;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "journal")) {
        journals += *engine::ReadWholeFile(entry.path());
        ++files;
    }
    // Without this count, a back end that wrote no journal would pass the search below unnoticed.
    EXPECT_EQ(files, 5u) << "every stand-in journals";
    const std::string logText = logs_.All();
    for (const std::string& secret : secrets) {
        EXPECT_EQ(journals.find(secret), std::string::npos) << secret << " is in a journal";
        EXPECT_EQ(logText.find(secret), std::string::npos) << secret << " is in the log";
    }
    // The opposite check: the hashed form has to be there, which proves that the key was
    // journalled and that the search above did not run over empty text.
    EXPECT_NE(journals.find(engine::Secret("AF-DEV-KEY-7f3e9a").ToString()), std::string::npos)
        << "keys are journalled by their hash";
}

}  // namespace analytics_testing
