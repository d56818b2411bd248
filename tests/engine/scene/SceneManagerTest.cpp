/*
 * Drives a SceneManager frame by frame and compares what the scenes' objects recorded in a shared
 * journal with the expected order of hooks. The fixture loads the project settings and empties the
 * engine, and each test then asks for loads or unloads and calls Step to let queued operations
 * advance. Synchronous loads answer within the call, while the async ones hand back an operation
 * whose state is checked between frames. The journal is static and outlives a test, so it has to
 * be cleared around each one.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetLibrary.h"
#include "engine/data/DataTestClasses.h"
#include "engine/data/ProjectFile.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using namespace datatest;
using Journal = std::vector<std::string>;

class SceneManagerTest : public testing_support::EngineTest {
protected:
    // The inner parentheses make this a comma expression: EnterSourceDir runs first, then the path
    // is passed on. The path is relative, so the directory has to be entered before the library is
    // built.
    SceneManagerTest() : library_((EnterSourceDir(), "tests/fixtures/data/good")), scenes_(Eng(), library_) {
        RegisterDataTestClasses();
        DataErrors errors;
        EXPECT_TRUE(
            LoadProjectSettings("tests/fixtures/data/good/project.json", Eng().MutableProject(), errors));
        // The fixture's own test scene goes: scenes here come from files.
        Eng().UnloadScene(MainScene());
        // Lets a frame pass after the unload, then drops whatever the set-up recorded, so the
        // journal starts empty in each test.
        Step();
        TestHookProbe::Journal().clear();
    }
    // The base teardown goes first because hooks that run during it may still write to the
    // journal; clearing afterwards keeps those entries out of the next test.
    void TearDown() override {
        EngineTest::TearDown();
        TestHookProbe::Journal().clear();
    }
    // Keeps the engine's own order, so the tests compare the order of the loaded scenes as well as
    // their names.
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (Scene* s : engine_->LoadedScenes())
            names.push_back(s->Name());
        return names;
    }

    // Must stay above scenes_: members are built in the order of declaration, and scenes_ is
    // constructed with this library.
    AssetLibrary library_;
    SceneManager scenes_;
};

// The phases run across the whole scene: each object is created before the first is enabled. The
// inactive and the disabled probe get OnCreate but neither OnEnable nor, in the next frame,
// OnStart and OnUpdate.
TEST_F(SceneManagerTest, LoadRunsAllCreatesThenEnablesThenStartsBeforeUpdates) {
    ASSERT_NE(scenes_.LoadScene("Hooks"), nullptr);
    EXPECT_EQ(TestHookProbe::Journal(),
              (Journal{"a.OnCreate", "inactive.OnCreate", "disabled.OnCreate", "b.OnCreate", "c.OnCreate",
                       "a.OnEnable", "b.OnEnable", "c.OnEnable"}));
    TestHookProbe::Journal().clear();
    Step();
    EXPECT_EQ(TestHookProbe::Journal(),
              (Journal{"a.OnStart", "b.OnStart", "c.OnStart", "a.OnUpdate", "b.OnUpdate", "c.OnUpdate"}));
}

// Follows one operation over two frames, with progress going 0, 0.5, 1. Nothing of the scene
// exists at the halfway mark, which the empty journal proves.
TEST_F(SceneManagerTest, AsyncLoadCompletesOnALaterFrameWithProgress) {
    auto op = scenes_.LoadSceneAsync("Game");
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0);
    int completions = 0;
    // The callback captures locals by reference, so the operation has to complete within this
    // test. The counter shows that it ran exactly once.
    op->OnCompleted([&](const SceneOperation& o) {
        ++completions;
        EXPECT_TRUE(o.Succeeded());
        // By the time the callback runs the scene's objects are created and enabled, not yet started.
        EXPECT_EQ(TestHookProbe::Journal(), (Journal{"game.OnCreate", "game.OnEnable"}));
    });
    Step();  // the file is read at the end of this frame
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.5f);
    EXPECT_TRUE(TestHookProbe::Journal().empty());
    Step();  // built at the start of the next, started before its updates
    ASSERT_TRUE(op->Succeeded());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(op->Progress(), 1);
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_EQ(op->GetScene()->BuildIndex(), 1);
    EXPECT_EQ(scenes_.GetActiveScene(), op->GetScene());
    EXPECT_EQ(TestHookProbe::Journal(),
              (Journal{"game.OnCreate", "game.OnEnable", "game.OnStart", "game.OnUpdate"}));
}

// Loader is moved to the persistent scene before the single load, and ExtraA is left in an
// additive scene as the contrast. Both scenes loaded before must go, not just the active one.
TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    Scene* startup = scenes_.LoadScene(0);
    ASSERT_NE(startup, nullptr);
    SceneObject* loader = startup->FindPath("Loader");
    scenes_.DontDestroyOnLoad(loader);
    scenes_.LoadScene("Extra", LoadSceneMode::Additive);
    // A handle turns false once its object is destroyed, so it can be tested after the load, when
    // a raw pointer would dangle.
    Handle<SceneObject> extra(Eng().FindObject("ExtraA"));
    auto op = scenes_.LoadSceneAsync("Game", LoadSceneMode::Single);
    Step(2);
    ASSERT_TRUE(op->Succeeded());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));
    EXPECT_FALSE(extra);
    EXPECT_EQ(Eng().FindObject("Loader"), loader);
    EXPECT_EQ(loader->GetScene(), &Eng().PersistentScene());
    // Those unloaded were disabled and destroyed; the kept loader was not.
    const Journal& j = TestHookProbe::Journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "extraA.OnDestroy"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "loader.OnDestroy"), j.end());
}

// Loader is made persistent first and so is part of the baseline count; the later checks show that
// neither the load nor the unload of Extra touches it.
TEST_F(SceneManagerTest, AdditiveLoadThenUnloadLeavesOnlyWhatWasThere) {
    scenes_.LoadScene("Startup");
    scenes_.DontDestroyOnLoad(Eng().FindObject("Loader"));
    scenes_.LoadScene("Game", LoadSceneMode::Single);
    // The frame lets the replaced Startup scene go before the objects are counted; objects still
    // waiting for destruction would spoil the baseline.
    Step();
    const size_t before = Eng().LiveObjectCount();
    auto load = scenes_.LoadSceneAsync("Extra", LoadSceneMode::Additive);
    Step(2);
    ASSERT_TRUE(load->Succeeded());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game", "Extra"}));
    EXPECT_EQ(scenes_.GetActiveScene()->Name(), "Game");  // additive loads do not take over
    EXPECT_EQ(Eng().LiveObjectCount(), before + 3);       // ExtraA, ExtraB, ExtraB/Inner
    // The scene disappears from lookups at once, but the operation finishes in the next frame.
    // After that the earlier load operation no longer hands out the scene, so GetScene has to be
    // checked for null even on a load that succeeded.
    auto unload = scenes_.UnloadSceneAsync("Extra");
    EXPECT_FALSE(unload->IsDone());
    EXPECT_EQ(scenes_.GetSceneByName("Extra"), nullptr);  // no longer counted as loaded
    Step();
    EXPECT_TRUE(unload->Succeeded());
    EXPECT_EQ(load->GetScene(), nullptr);
    EXPECT_EQ(Eng().LiveObjectCount(), before);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));
    EXPECT_NE(Eng().FindObject("Loader"), nullptr);
}

// A name or index outside the project's list still yields an operation, so callers can wait on it
// as usual and then look at Succeeded. The error is logged during the call, before the frame that
// completes the operation.
TEST_F(SceneManagerTest, UnknownScenesFailCleanly) {
    auto byName = scenes_.LoadSceneAsync("Nowhere");
    auto byIndex = scenes_.LoadSceneAsync(99);
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "Scene 'Nowhere' is not in the project's scene list"));
    EXPECT_FALSE(byName->IsDone());  // answers come later, like successes
    Step();
    EXPECT_TRUE(byName->IsDone());
    EXPECT_FALSE(byName->Succeeded());
    EXPECT_FALSE(byIndex->Succeeded());
    EXPECT_EQ(scenes_.LoadScene("Nowhere"), nullptr);
    auto unload = scenes_.UnloadSceneAsync("Nowhere");
    Step();
    EXPECT_FALSE(unload->Succeeded());
    EXPECT_TRUE(LoadedNames().empty());
}

TEST_F(SceneManagerTest, ABrokenSceneLoadsNothingAndLeavesTheCurrentOnes) {
    // The name is added to the project's list so that the load gets past the name lookup and fails
    // on the file's content.
    Eng().MutableProject().scenes.push_back("Broken");
    // The valid probe comes before the bad object: if the scene were built piece by piece, its
    // OnCreate would reach the journal before the error was met.
    library_.AddFile("scenes/Broken.json", R"({"objects": [
        {"name": "Probe", "components": [{"class": "TestHookProbe", "fields": {"_tag": "broken"}}]},
        {"name": "Bad", "components": [{"class": "TestHealth", "fields": {"_health": "lots"}}]}]})");
    scenes_.LoadScene("Game");
    Step();
    TestHookProbe::Journal().clear();
    EXPECT_EQ(scenes_.LoadScene("Broken", LoadSceneMode::Single), nullptr);
    EXPECT_TRUE(
        logs_.Contains(LogLevel::Error, "/objects/1/components/0/fields/_health: expected an integer"));
    Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));
    EXPECT_EQ(TestHookProbe::Journal(), (Journal{}));

    // Replaces the content under the same path with malformed JSON, since the array is still open
    // at the brace. This time the failure arrives through the async route.
    library_.AddFile("scenes/Broken.json", R"({"objects": [}")");
    auto op = scenes_.LoadSceneAsync("Broken");
    Step(2);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));  // a syntax error unloads nothing
}

// Game is the sole loaded scene, so the request completes without success and the scene stays.
TEST_F(SceneManagerTest, TheLastSceneIsNotUnloaded) {
    scenes_.LoadScene("Game");
    auto op = scenes_.UnloadSceneAsync("Game");
    Step();
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));
}

// A start-up loader in the start-up scene: loads the game scene additively, waits, unloads itself.
class StartupLoader : public Behaviour {
    TITAN_CLASS(StartupLoader)
public:
    std::vector<std::string> steps;
    // The host is passed as a parameter because the routine is static; the coroutine keeps that
    // pointer across its waits, so the host must outlive both operations.
    static Routine Run(StartupLoader* self) {
        SceneManager& scenes = SceneManager::Current();
        auto load = scenes.LoadSceneAsync(1, LoadSceneMode::Additive);
        co_await *load;
        self->steps.push_back(load->Succeeded() ? "game loaded" : "game failed");
        // An additive load leaves Startup active, so the new scene is made active before Startup
        // is unloaded.
        scenes.SetActiveScene(load->GetScene());
        auto unload = scenes.UnloadSceneAsync("Startup");
        co_await *unload;
        self->steps.push_back(unload->Succeeded() ? "startup unloaded" : "startup kept");
    }
};

TEST_F(SceneManagerTest, ARoutineAwaitsLoadsAndUnloads) {
    scenes_.LoadScene("Startup");
    SceneObject* loader = Eng().FindObject("Loader");
    // Without this the loader would go down with Startup, and the routine's second step would have
    // no host to write to.
    scenes_.DontDestroyOnLoad(loader);
    auto* routineHost = loader->AddComponent<StartupLoader>();
    routineHost->StartRoutine(StartupLoader::Run(routineHost));
    // Leaves room for two frames of loading and one of unloading, plus the frames in which the
    // routine resumes.
    Step(5);
    EXPECT_EQ(routineHost->steps, (std::vector<std::string>{"game loaded", "startup unloaded"}));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));
    EXPECT_EQ(scenes_.GetActiveScene()->Name(), "Game");
}

}  // namespace
