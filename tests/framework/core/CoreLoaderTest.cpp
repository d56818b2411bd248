// The start-up scene as the program has it (assets/scenes/Startup.json), with a stand-in game scene: the
// splash, the loading stages, the hand-over to the game scene, and what happens with scene lists of
// zero, one and two scenes, a game scene that cannot load and a second loader.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Registration.h"
#include "framework/core/Registration.h"
#include "framework/core/context/ProjectContext.h"
#include "framework/core/loader/AbstractWaiter.h"
#include "framework/core/loader/CoreInstaller.h"
#include "framework/core/loader/CoreLoader.h"
#include "framework/core/storage/IStorage.h"
#include "framework/core/utils/MIServiceLocator.h"
#include "framework/ui/Registration.h"
#include "support/EngineFixture.h"

namespace framework_testing {

using namespace Zemra::Core;

// A waiter that begins when the loader runs it and then stays unfinished until the test calls
// Finish, which lets a test hold start-up at its first stage for as long as it likes.
class HeldWaiter : public AbstractWaiter {
public:
    int32_t Order() const override { return 0; }
    void Finish() { Complete(true); }
    bool started = false;

protected:
    void Execute() override { started = true; }
};

// Binds an instance made by the test, so that the test keeps its own pointer to the very waiter
// the loader will run.
class WaiterInstaller : public engine::di::Installer {
public:
    explicit WaiterInstaller(std::shared_ptr<HeldWaiter> waiter) : m_waiter(std::move(waiter)) {}
    void InstallBindings(engine::di::Container& c) override {
        // The waiter was created outside the container, so its dependencies are supplied by hand
        // before it is bound.
        m_waiter->Inject(c);
        c.Bind<IWaiter>().FromInstance(m_waiter);
    }

private:
    std::shared_ptr<HeldWaiter> m_waiter;
};

// Reads the program's real assets but overrides the game scene and the loader's configuration in
// memory. Start then follows the program's order: bindings, context installation, loading of scene
// 0.
class CoreLoaderTest : public testing_support::EngineTest {
protected:
    CoreLoaderTest() {
        // Scene files name their components by class, so the classes must be registered before a
        // scene is built from one.
        auto& registry = engine::ClassRegistry::Global();
        engine::RegisterAnimClasses(registry);
        engine::RegisterUiClasses(registry);
        RegisterFrameworkCoreClasses(registry);
        Zemra::Core::UI::RegisterFrameworkUiClasses(registry);  // the configs name the UI installer
        // The one component of this scene doubles as a probe: it can hand out services only if the
        // scene was injected after loading.
        assets.AddFile(
            "scenes/Game.json",
            R"({"objects": [{"name": "GameRoot", "components": [{"class": "MIServiceLocator"}]}]})");
        // The loader with the framework's own installers: the modules' ones are their own tests' business.
        assets.AddFile("data/framework/CoreLoaderConfigs.json", R"({"class": "CoreLoaderConfigs", "fields": {
            "m_installers": ["StartupDebugInstaller"],
            "m_templateInstallers": ["templates/framework/ui/UIInstaller.json"]}})");
        // The position in this list is the build index: 0 is the start-up scene and 1 the game.
        Eng().MutableProject().scenes = {"Startup", "Game"};
        // The fixture's own scene stands for nothing here.
        Eng().UnloadScene(MainScene());
        Step();
    }
    // Loads the start-up scene as the program does, after the project context is installed.
    CoreLoader* Start(bool splash, std::shared_ptr<HeldWaiter> waiter = nullptr) {
        // The installer has to be in the list before Install runs, or the waiter would not be
        // bound when the loader looks for waiters.
        if (waiter)
            context.NormalInstallers().push_back(std::make_shared<WaiterInstaller>(waiter));
        CoreLoadingInstaller::ProjectContextRegistration(context);
        context.Install();
        // Null tells the caller that the start-up scene itself did not load.
        if (!scenes.LoadScene(0, engine::LoadSceneMode::Single))
            return nullptr;
        auto* loader = Eng().FindObjectOfType<CoreLoader>();
        // Set after the load but before the first Step, so the loader sees the choice when it
        // starts.
        loader->SetUseMaltrexLoadings(splash);
        return loader;
    }
    // The lookups pass true to include inactive objects, because the tests inspect the view and
    // the screens after they have been switched off.
    engine::SceneObject* View() {
        auto* loader = Eng().FindObjectOfType<CoreLoader>(true);
        return loader ? loader->Object()->FindChild("LoaderView") : nullptr;
    }
    LoadingScreenController* Loading() { return Eng().FindObjectOfType<LoadingScreenController>(true); }
    SplashScreenController* Splash() { return Eng().FindObjectOfType<SplashScreenController>(true); }

    // Declaration order matters here: the scene manager refers to the library and the context
    // points to the scene manager, so each must be constructed after the one it uses.
    engine::AssetLibrary assets{testing_support::SourceDir() + "/assets"};
    engine::SceneManager scenes{Eng(), assets};
    ProjectContext context{&scenes};
};

// Still showing at 2.4 s, the splash must be gone close to 2.5 s. The loading screen then takes
// over, and six frames are enough for the stages, the game scene's load and the unloading of the
// start-up scene.
TEST_F(CoreLoaderTest, TheSplashPlaysItsScreenTimeThenTheLoadingHandsOverToTheGame) {
    CoreLoader* loader = Start(true);
    ASSERT_NE(loader, nullptr);
    Step();
    ASSERT_NE(Splash(), nullptr);
    EXPECT_TRUE(Splash()->IsShow());
    StepSeconds(2.4);
    EXPECT_TRUE(Splash()->IsShow()) << "2.5 s of splash";
    // Steps frame by frame to catch the moment of hiding; the limit of 12 keeps a splash that
    // never hides from looping forever.
    for (int i = 0; i < 12 && Splash()->Object()->ActiveSelf(); ++i)
        Step();
    EXPECT_NEAR(Eng().GetTime().time, 2.5, 0.1) << "hidden once its animation is back in default";
    ASSERT_NE(Loading(), nullptr);
    EXPECT_TRUE(Loading()->Object()->ActiveInHierarchy());
    EXPECT_TRUE(Eng().FindObject("GameIcon") && Eng().FindObject("PublisherLogo") &&
                Eng().FindObject("GameName"));
    Step(6);
    EXPECT_NE(scenes.GetSceneByBuildIndex(1), nullptr) << "the game scene is loaded";
    EXPECT_EQ(scenes.GetSceneByBuildIndex(0), nullptr) << "the start-up scene is unloaded";
    EXPECT_TRUE(loader->IsFinished());
    EXPECT_FALSE(View()->ActiveSelf()) << "the loader's view is off";
    EXPECT_EQ(Loading()->PercentText(), "100%");
    EXPECT_FALSE(Loading()->Object()->ActiveSelf());
    // The loader outlives the start-up scene it was loaded with, so code in the game scene can
    // still reach it.
    EXPECT_EQ(CoreLoader::Instance(), loader) << "the loader stays for the run";
    ASSERT_NE(MIServiceLocator::Instance(), nullptr) << "the game scene was injected as it loaded";
    EXPECT_NE(MIServiceLocator::Instance()->GetService<IStorage>(), nullptr);
    EXPECT_EQ(logs_.Count(engine::LogLevel::Error), 0u) << logs_.All();
}

// Pins the frame timing: the first frame shows the display, the second runs through all targets
// and asks for the game scene, the third has that scene.
TEST_F(CoreLoaderTest, WithoutTheSplashEveryTargetIsSetInTheFrameTheLoadStarts) {
    CoreLoader* loader = Start(false);
    Step();  // the loading display shows, without the publisher's parts
    EXPECT_FALSE(Splash()->Object()->ActiveSelf());
    EXPECT_TRUE(Loading()->Object()->ActiveSelf());
    EXPECT_EQ(Eng().FindObject("GameIcon"), nullptr) << "hidden";
    EXPECT_EQ(Eng().FindObject("PublisherLogo"), nullptr);
    EXPECT_EQ(Eng().FindObject("GameName"), nullptr);
    Step();  // 0.25, 0.55 and 1 in this frame, and the game scene's load asked for
    // Full progress does not mean that the game scene is there; the next check finds it still
    // missing in this same frame.
    EXPECT_FLOAT_EQ(Loading()->Progress(), 1.0f);
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), nullptr);
    Step();
    EXPECT_NE(scenes.GetSceneByBuildIndex(1), nullptr) << "built at the start of the next frame";
    Step(3);
    EXPECT_TRUE(loader->IsFinished());
    EXPECT_FALSE(View()->ActiveSelf());
    // The screen's own flag stays on while its parent view is off, unlike after a splash, where
    // the screen switches itself off too.
    EXPECT_TRUE(Loading()->Object()->ActiveSelf()) << "only the view is switched off";
}

// With the waiter held, the shown value creeps toward 0.25 without reaching it, even after four
// seconds, and no scene load is requested. Finish releases the remaining stages, which complete
// within six frames.
TEST_F(CoreLoaderTest, AWaiterHoldsStartUpBelowTheFirstTarget) {
    auto waiter = std::make_shared<HeldWaiter>();
    CoreLoader* loader = Start(false, waiter);
    Step(2);
    // Checked first because the range below would prove nothing if the waiter had never been run.
    ASSERT_TRUE(waiter->started);
    StepSeconds(4.0);
    EXPECT_GT(Loading()->PercentValue(), 0.15f);
    EXPECT_LT(Loading()->PercentValue(), 0.25f) << "easing toward 25 % while the waiter works";
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), nullptr);
    waiter->Finish();
    Step(6);
    EXPECT_NE(scenes.GetSceneByBuildIndex(1), nullptr);
    EXPECT_TRUE(loader->IsFinished());
}

// The shown value is still below 0.25 when the target moves to 0.55. It jumps to the old target,
// 0.25, and eases on from there, so a new stage never starts behind the end of the previous one.
// The text follows one frame later.
TEST_F(CoreLoaderTest, AProgressStepStartsFromThePreviousTarget) {
    // The unfinished waiter keeps the loader from changing the progress itself, so the test alone
    // drives it from here on.
    Start(false, std::make_shared<HeldWaiter>());
    Step(2);
    LoadingScreenController* loading = Loading();
    StepSeconds(3.0);
    ASSERT_LT(loading->PercentValue(), 0.25f);
    loading->ChangeProgress(0.55f);
    EXPECT_FLOAT_EQ(loading->PercentValue(), 0.25f);
    Step();
    EXPECT_EQ(loading->PercentText(), "25%");
}

// Two scenes is the hand-over above. With no scene 0 loaded (a loader in a scene outside the list, as
// when the game scene is opened on its own) the loader only hides its display.
TEST_F(CoreLoaderTest, WithoutTheStartUpSceneTheLoaderOnlyHidesItsDisplay) {
    // Start cannot be used because it loads scene 0, so its first two steps are repeated here and
    // the scene is built by hand.
    CoreLoadingInstaller::ProjectContextRegistration(context);
    context.Install();
    Eng().MutableProject().scenes = {};
    engine::Scene& loose = Eng().CreateScene("Loose", -1);
    engine::DataErrors errors;
    ASSERT_TRUE(engine::BuildSceneFromFile(Eng(), assets, "scenes/Startup.json", loose, errors))
        << errors.ToString();
    // Building straight from the file goes around the scene manager, so injection has to be asked
    // for explicitly, and before the first frame starts the components.
    context.InjectScene(loose);
    auto* loader = Eng().FindObjectOfType<CoreLoader>();
    loader->SetUseMaltrexLoadings(false);
    Step(4);
    EXPECT_TRUE(loader->IsFinished());
    EXPECT_FALSE(View()->ActiveSelf());
    EXPECT_EQ(scenes.GetSceneByName("Game"), nullptr) << "nothing is loaded";
    EXPECT_EQ(logs_.Count(engine::LogLevel::Error), 0u) << logs_.All();
}

// With no build index 1 there is nothing to hand over to. The loader reaches full progress but
// does not count as finished, and its view stays on screen.
TEST_F(CoreLoaderTest, ABuildOfTheStartUpSceneAloneStaysOnItAtFullProgress) {
    Eng().MutableProject().scenes = {"Startup"};
    CoreLoader* loader = Start(false);
    Step(8);
    EXPECT_FALSE(loader->IsFinished());
    EXPECT_TRUE(View()->ActiveSelf());
    EXPECT_NE(scenes.GetSceneByBuildIndex(0), nullptr);
    EXPECT_FLOAT_EQ(Loading()->Progress(), 1.0f);
}

// The game scene is added before the loader's first frame. Comparing the pointer afterwards shows
// that the same scene object is kept, not unloaded and built anew, and the count shows that there
// is no second copy.
TEST_F(CoreLoaderTest, AGameSceneAlreadyLoadedIsNotLoadedAgain) {
    CoreLoader* loader = Start(false);
    ASSERT_NE(scenes.LoadScene(1, engine::LoadSceneMode::Additive), nullptr);
    engine::Scene* game = scenes.GetSceneByBuildIndex(1);
    Step(2);
    // Two frames suffice here, whereas the ordinary run needs a third just to get the game scene.
    EXPECT_EQ(scenes.GetSceneByBuildIndex(0), nullptr) << "the start-up scene goes at once";
    Step(2);
    EXPECT_TRUE(loader->IsFinished());
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), game);
    EXPECT_EQ(scenes.LoadedScenes().size(), 1u);
}

// One message reaches the static event, Failure() and the log, while the display shows a short
// text for the player. The loader stays unfinished, so code waiting for IsFinished must also watch
// for the failure.
TEST_F(CoreLoaderTest, AGameSceneThatCannotLoadIsAClearErrorNotAHang) {
    // Replaces the game scene added in the constructor with one naming an unregistered class, so
    // the file exists but building it fails.
    assets.AddFile("scenes/Game.json",
                   R"({"objects": [{"name": "Broken", "components": [{"class": "NoSuchClass"}]}]})");
    std::vector<std::string> failures;
    // The event is static, so the subscription must end with this test, before the vector it
    // writes to is destroyed.
    engine::ScopedConnection watch =
        CoreLoader::OnStartupFailed.Subscribe([&](const std::string& why) { failures.push_back(why); });
    CoreLoader* loader = Start(false);
    Step(6);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("the game scene (build index 1) could not be loaded"), std::string::npos);
    EXPECT_EQ(loader->Failure(), failures[0]);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "CoreLoader: start-up stopped"));
    EXPECT_EQ(Loading()->PercentText(), "The game could not be loaded");
    EXPECT_FALSE(loader->IsFinished());
}

// The first loader persists after start-up, so building the start-up scene again yields a
// duplicate. The newcomer must remove itself and leave Instance() pointing at the first.
TEST_F(CoreLoaderTest, ASecondLoaderDestroysItself) {
    CoreLoader* first = Start(false);
    Step(6);
    ASSERT_TRUE(first->IsFinished());
    engine::Scene& later = Eng().CreateScene("Later", -1);
    engine::DataErrors errors;
    ASSERT_TRUE(engine::BuildSceneFromFile(Eng(), assets, "scenes/Startup.json", later, errors));
    // A handle turns false once its object is destroyed, whereas a raw pointer would dangle and
    // could not be tested after the steps.
    engine::Handle<engine::SceneObject> second(later.FindRoot("CoreLoader"));
    ASSERT_TRUE(second);
    Step(2);
    EXPECT_FALSE(second) << "destroyed at its start";
    EXPECT_EQ(CoreLoader::Instance(), first);
}

}  // namespace framework_testing
