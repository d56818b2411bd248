// The scene manager controller over real scene loads, and the game scene's start.

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/FieldJson.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/scene/SceneManager.h"
#include "flow/ApplicationController.h"
#include "flow/ApplicationManager.h"
#include "flow/FlowServices.h"
#include "flow/LevelController.h"
#include "flow/Registration.h"
#include "flow/RemotesController.h"
#include "flow/SceneManagerController.h"
#include "vocabulary/GameEvents.h"

using namespace game;
using flow_testing::FlowTest;

namespace {

// The level scenes live in an in-memory asset library, while the engine, the scene manager and the
// controller under test are real. "Game" is loaded first and carries the controller on its
// "Controllers" root, so level loads and unloads happen around an object that must survive them.
class SceneFlowTest : public FlowTest {
protected:
    void SetUp() override {
        // The registry is global and this runs again before each test, so both registration calls
        // have to tolerate being repeated. They come before the first load because AddComponent
        // below needs the flow classes.
        engine::RegisterCoreClasses(engine::ClassRegistry::Global());
        RegisterFlowClasses(engine::ClassRegistry::Global());
        Eng().MutableProject().scenes = {"Startup", "Game", "LevelA", "LevelB"};
        library = std::make_unique<engine::AssetLibrary>("memory");
        // "Nowhere" is deliberately absent from these files and from the scene list; the failure
        // tests depend on that.
        library->AddFile("scenes/Game.json", R"({"objects": [{"name": "Controllers"}]})");
        library->AddFile("scenes/LevelA.json", R"({"objects": [{"name": "A"}]})");
        library->AddFile("scenes/LevelB.json", R"({"objects": [{"name": "B"}]})");
        scenes = std::make_unique<engine::SceneManager>(Eng(), *library);
        game = scenes->LoadScene("Game", engine::LoadSceneMode::Single);
        ASSERT_NE(game, nullptr);
        controller = game->FindRoot("Controllers")->AddComponent<SceneManagerController>();
        scenes->SetActiveScene(game);
    }
    // Derived members would otherwise be destroyed before the inherited engine, so the order is
    // forced here: the engine first, then the scene manager built over it, and last the library
    // the manager refers to.
    void TearDown() override {
        engine_.reset();
        scenes.reset();
        library.reset();
    }
    // Names come in the order LoadedScenes gives them, and the tests compare whole vectors, so a
    // change of that order fails them too.
    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (engine::Scene* s : scenes->LoadedScenes())
            names.push_back(s->Name());
        return names;
    }

    std::unique_ptr<engine::AssetLibrary> library;
    std::unique_ptr<engine::SceneManager> scenes;
    // Neither pointer owns anything. They stay usable because "Game" remains loaded until TearDown
    // resets the engine.
    engine::Scene* game = nullptr;
    SceneManagerController* controller = nullptr;
};

// The first request makes the controller busy, so the second is discarded together with its
// callback, not queued. When LevelA completes, the controller is already free before it calls
// back, which is why the nested LevelB request goes through.
TEST_F(SceneFlowTest, BusyRequestIsDroppedAndOneFromTheCompletionIsAccepted) {
    std::vector<std::string> done;
    controller->LoadScene("LevelA", SceneMode::Replace, true, [&] {
        done.push_back("A");
        controller->LoadScene("LevelB", SceneMode::Replace, true, [&] { done.push_back("B"); });
    });
    // Had this request been queued instead, "dropped" would show up in the list after the steps.
    controller->LoadScene("LevelB", SceneMode::Additive, false, [&] { done.push_back("dropped"); });
    EXPECT_TRUE(controller->IsBusy());
    Step(10);
    EXPECT_EQ(done, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(controller->IsBusy());
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game", "LevelB"}))
        << "Replace unloads the level, never the game";
    EXPECT_EQ(scenes->GetActiveScene()->Name(), "LevelB");
}

// A failed load never calls its completion callback, so a caller that waits on the callback alone
// would not hear of the failure; only the error log tells. The second request shows that the busy
// state was cleared on the failure path as well.
TEST_F(SceneFlowTest, FailedLoadIsLoggedAndLeavesTheManagerFree) {
    bool called = false;
    controller->LoadScene("Nowhere", SceneMode::Replace, true, [&] { called = true; });
    Step(5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(controller->IsBusy());
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "could not load 'Nowhere'"));
    controller->LoadScene("LevelA", SceneMode::Additive, false, [&] { called = true; });
    Step(5);
    EXPECT_TRUE(called);
}

// Follows one failed start through the whole flow: loading screen, failed load, one
// LevelLoadFailed report, main screen. The same controllers then load an existing level, which
// shows that the failure left no state blocking them.
TEST_F(SceneFlowTest, ALevelThatCannotBeLoadedGoesBackToTheMainScreenAndSaysSo) {
    engine::SceneObject* controllers = game->FindRoot("Controllers");
    auto* level = controllers->AddComponent<LevelController>();
    auto* app = controllers->AddComponent<ApplicationController>();
    Step();
    level->SetDebugLevelName("Nowhere");
    std::vector<std::string> failures;
    engine::ScopedConnection c =
        app->LevelLoadFailed.Subscribe([&](const std::string& why) { failures.push_back(why); });
    app->StartApp();
    // The loading screen is current as soon as StartApp returns, before any frame has run; the
    // failure is seen only in the steps that follow.
    EXPECT_EQ(services.current, ScreenType::LoadingScreen);
    Step(5);
    EXPECT_EQ(services.current, ScreenType::MainScreen);
    // An ASSERT, because the next check indexes the vector and must not run when it is empty.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("level 1 (scene 'Nowhere') cannot be loaded"), std::string::npos)
        << failures[0];
    // The main screen tells the player, and its start button tries the load again.
    EXPECT_TRUE(app->LevelMissing());
    // The flow is free for the next request.
    level->SetDebugLevelName("LevelA");
    app->ReloadCurrentLevel(ScreenType::GameScreen, nullptr);
    Step(5);
    EXPECT_EQ(services.current, ScreenType::GameScreen);
    // Still the one report from the first attempt: a successful load publishes nothing here and
    // also clears LevelMissing.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_FALSE(app->LevelMissing());
}

// Each pass of the loop imitates a launch by adding a manager and destroying it again. The
// preferences persist between passes, so the second launch finds the group id stored and stays
// quiet, while the load event is sent both times.
TEST_F(SceneFlowTest, GroupIdIsStoredAndAnnouncedOncePerInstallation) {
    std::vector<std::string> announced;
    // The event is static and outlives this test, so the scoped connection has to end the
    // subscription before the captured vector goes away.
    engine::ScopedConnection c =
        GameEvents::OnGroupRecieved.Subscribe([&](const std::string& id) { announced.push_back(id); });
    for (int launch = 0; launch < 2; ++launch) {
        auto* manager = game->FindRoot("Controllers")->AddComponent<ApplicationManager>();
        Step(2);  // started, then the end of that frame
        Eng().Destroy(manager);
        Step();
    }
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_TRUE(engine::Prefs().HasKey(ApplicationManager::GROUP_ID_KEY));
    EXPECT_EQ(services.Count("event game_complete_load"), 2u) << "every start reports the load";
}

}  // namespace

namespace {

// Puts a real RemoteSettings behind the flow services and gives the controller two entries:
// "configured", which marks that the server's values are in, and "group", which falls back to "A".
class RemotesTest : public FlowTest {
protected:
    void SetUp() override {
        FlowServices::SetRemote(&remote);
        arrived = std::make_shared<RemoteConfigBool>();
        groupId = std::make_shared<RemoteConfigString>();
        ReadInto(*arrived, R"({"_key": "configured"})");
        ReadInto(*groupId, R"({"_key": "group", "_defaultValue": "A"})");
        controller = Make("Remotes")->AddComponent<RemotesController>();
        // The handles are made from raw pointers; the shared pointers in the fixture keep both
        // assets alive for the test.
        controller->SetSettings(engine::Handle<RemoteConfig>(arrived.get()));
        controller->Configs().emplace_back(groupId.get());
    }
    // The base teardown runs while the remote is still installed. The global pointer is cleared
    // afterwards, because the member it points to dies with the fixture.
    void TearDown() override {
        FlowTest::TearDown();
        FlowServices::SetRemote(nullptr);
    }
    // ASSERT macros need a function returning void. A failure here leaves only this helper, and
    // SetUp carries on after it.
    template <typename T>
    static void ReadInto(T& asset, const char* json) {
        engine::DataErrors errors;
        ASSERT_TRUE(engine::ReadFieldsJson(json, engine::FieldsOf(asset), errors)) << errors.ToString();
    }

    engine::RemoteSettings remote{&Eng()};
    std::shared_ptr<RemoteConfigBool> arrived;
    std::shared_ptr<RemoteConfigString> groupId;
    RemotesController* controller = nullptr;
};

// The group id holds a line break, a terminal escape and 300 filler characters. Logging must show
// the break as a visible backslash and n, and cut the text so that the line stays under 200
// characters.
TEST_F(RemotesTest, AGroupIdFromTheServerCannotForgeLogLines) {
    // Inside the raw strings the escapes reach the JSON parser untouched, and it turns them into
    // real control characters. The value therefore contains an actual newline, not two printable
    // characters.
    ASSERT_TRUE(remote.ApplyJson(R"({"configured": true,
        "group": "B\n[12:00:00.000] [error] forged\u001b[2J)" +
                                 std::string(300, 'x') + R"("})"));
    controller->SetMaxDelay(0);
    auto* manager = Make("Application")->AddComponent<ApplicationManager>();
    manager->SetGroupId(engine::Handle<RemoteConfigString>(groupId.get()));
    Step(3);
    ASSERT_TRUE(groupId->Value().has_value());
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, ">>>>>>>>>B\\n[12:00:00.000]"));
    // Checks each captured line, not just the one with the group id, since a split value would
    // turn up as an extra line.
    for (const engine::LogLine& line : logs_.Lines()) {
        EXPECT_EQ(line.text.find_first_of("\n\x1b"), std::string::npos) << line.text;
        EXPECT_LT(line.text.size(), 200u) << line.text;
    }
}

// Even with a zero wait the callback is not run inside Initialize but in the next frame, so
// callers can finish their own setup first. From then on the value is fixed: "B" arriving later
// does not replace "A".
TEST_F(RemotesTest, WithoutTheServerDefaultsComeInTheFirstFrameAfterAZeroWait) {
    controller->SetMaxDelay(0);
    std::vector<bool> results;
    EXPECT_FALSE(groupId->Value().has_value()) << "empty before initialisation";
    controller->Initialize([&](bool fromServer) { results.push_back(fromServer); });
    EXPECT_TRUE(results.empty());
    Step();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(groupId->Value(), "A");

    remote.ApplyJson(R"({"configured": true, "group": "B"})");
    Step(3);
    EXPECT_EQ(groupId->Value(), "A") << "a late answer does not change values fixed in this run";
}

// While a source is pending and the two seconds are not over, nothing is reported. The values
// applied next end the wait early with true.
TEST_F(RemotesTest, ServerValuesArrivingWithinTheWaitAreUsed) {
    controller->SetMaxDelay(2);
    remote.LoadFile(dataFolder / "slow-server.json", 600);  // a source that has not answered yet
    std::vector<bool> results;
    controller->Initialize([&](bool fromServer) { results.push_back(fromServer); });
    Step(30);
    EXPECT_TRUE(results.empty());
    remote.ApplyJson(R"({"configured": true, "group": "B"})");
    Step(2);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(groupId->Value(), "B");
}

// The maximum delay is an upper bound, not a fixed pause. It ends in the first frame when no
// source is loading, and as soon as the source fails when one is. The second half also shows that
// Initialize can be called again on the same controller.
TEST_F(RemotesTest, WithNoSourceWaitingTheWaitEndsAtOnce) {
    controller->SetMaxDelay(3);
    std::vector<bool> results;
    controller->Initialize([&](bool fromServer) { results.push_back(fromServer); });
    Step();
    EXPECT_EQ(results, (std::vector<bool>{false})) << "nothing configured: no three-second wait";

    remote.LoadFile(dataFolder / "missing.json", 2);  // a source that fails
    results.clear();
    controller->Initialize([&](bool fromServer) { results.push_back(fromServer); });
    Step(4);
    EXPECT_EQ(results, (std::vector<bool>{false})) << "ends once the source has failed";
}

// The wait starts at 1.5 s on the source's clock. After 0.45 s more it stands at 1.95 s, still
// inside the bound of 2; another 0.1 s makes 2.05 s and ends it. Counted from Initialize, only
// 0.55 s would have passed and the result would still be empty.
TEST_F(RemotesTest, TheBoundCountsFromWhenTheSourceStarted) {
    controller->SetMaxDelay(2);
    remote.LoadFile(dataFolder / "slow-server.json", 100000);
    StepSeconds(1.5);  // the publisher's splash
    std::vector<bool> results;
    controller->Initialize([&](bool fromServer) { results.push_back(fromServer); });
    StepSeconds(0.45);
    EXPECT_TRUE(results.empty());
    StepSeconds(0.1);
    EXPECT_EQ(results, (std::vector<bool>{false}))
        << "two seconds after the source started, not after the splash";
}

}  // namespace
