/*
 * Drives start-up as a chain of coroutines, from the splash to the hand-over to the game scene.
 * OnStart starts LoadRoutine, which awaits LoadApp; that runs the waiters' command, then the
 * sub-loaders' command, and starts LoadingComplete. This loads the game scene and ends in
 * HideLoading or Fail, except where the build has only the start-up scene. Displays are reached
 * through handles that are read again after a wait, since they may be gone by then.
 */
#include "framework/core/loader/CoreLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/context/ProjectContext.h"

namespace Zemra::Core {

namespace {

constexpr float WAITERS_PROGRESS = 0.25f;
constexpr float SUB_LOADERS_PROGRESS = 0.55f;

// A command that is done (or none at all) lets start-up go on.
bool Done(const Commands::AbstractCommandPtr& command) {
    return !command || command->IsCompleted();
}

void SetTarget(LoadingScreenController* loading, float target) {
    // Adding 0.5 before the cut to int rounds to the nearest percent, so a product just under 55
    // is still logged as 55.
    engine::log::Info("Start-up: loading target " + std::to_string(static_cast<int>(target * 100 + 0.5f)) +
                      " %");
    if (loading)
        loading->ChangeProgress(target);
}

}  // namespace

void CoreLoader::Inject(engine::di::Container& container) {
    m_waitersController = container.Resolve<IWaitersController>();
    m_appSubLoadersController = container.Resolve<AppSubLoadersController>();
}

void CoreLoader::OnStart() {
    // A duplicate leaves here, before it can replace the instance or start a second load.
    if (CoreLoader* live = s_instance.Get(); live && live != this) {
        engine::Destroy(Object());
        return;
    }
    s_instance.Reset(this);
    // UnloadStartupScene removes the scene this object came from while the loader's routine is
    // still running, so the object must be moved out of it first.
    Object()->GetEngine().DontDestroyOnLoad(Object());
    if (!m_waitersController || !m_appSubLoadersController) {
        // Outside a project context (a scene opened on its own): nothing to wait for.
        if (auto* context = ProjectContext::TryCurrent())
            Inject(context->Container());
    }
    StartRoutine(LoadRoutine());
}

void CoreLoader::OnDestroy() {
    m_progressSubscription.Dispose();
}

engine::Routine CoreLoader::LoadRoutine() {
    SplashScreenController* splash = m_splashScreenController.Get();
    LoadingScreenController* loading = m_loadingScreenController.Get();
    // This path skips the splash but still initialises the loading display, with false;
    // HideLoading later leaves out EndProgress and DeInitialize for it.
    if (!m_useMaltrexLoadings) {
        if (splash)
            splash->DeInitialize();
        if (loading)
            loading->Initialize(false);
        co_await engine::NextFrame();
        co_await LoadApp();
        co_return;
    }
    if (splash)
        splash->Initialize();
    // The handle is tested again each frame, so a missing splash, or one destroyed while showing,
    // ends the wait.
    while (m_splashScreenController && m_splashScreenController->IsShow())
        co_await engine::NextFrame();
    if (SplashScreenController* shown = m_splashScreenController.Get())
        shown->DeInitialize();
    if (LoadingScreenController* display = m_loadingScreenController.Get())
        display->Initialize(true);
    co_await engine::NextFrame();
    co_await LoadApp();
}

engine::Routine CoreLoader::LoadApp() {
    SetTarget(m_loadingScreenController.Get(), WAITERS_PROGRESS);
    // Without a controller the command stays null, which Done counts as completed.
    Commands::AbstractCommandPtr waiters =
        m_waitersController ? m_waitersController->GetWaitersLoader() : nullptr;
    if (waiters)
        waiters->Execute();
    // A failed sequence is also completed; start-up goes on either way (the failure is logged).
    while (!Done(waiters))
        co_await engine::NextFrame();

    SetTarget(m_loadingScreenController.Get(), SUB_LOADERS_PROGRESS);
    Commands::AbstractCommandPtr subLoaders =
        m_appSubLoadersController ? m_appSubLoadersController->GetLoader() : nullptr;
    if (m_appSubLoadersController) {
        // The closure keeps its own copy of the handle and looks the display up on each change, so
        // it needs neither `this` nor a display that is still alive.
        engine::Handle<LoadingScreenController> display = m_loadingScreenController;
        m_progressSubscription = m_appSubLoadersController->LoadingProgress().Subscribe([display](float v) {
            // Maps the sub-loaders' 0 to 1 onto the rest of the bar: v = 0.5 gives 0.55 + 0.45 *
            // 0.5 = 0.775.
            if (LoadingScreenController* loading = display.Get())
                loading->ChangeProgress(SUB_LOADERS_PROGRESS + (1 - SUB_LOADERS_PROGRESS) * v);
        });
    }
    // Executed after the subscription is made, so progress reported from inside Execute reaches
    // the display.
    if (subLoaders)
        subLoaders->Execute();
    while (!Done(subLoaders))
        co_await engine::NextFrame();
    if (m_appSubLoadersController)
        m_appSubLoadersController->Dispose();
    // Ended before LoadingComplete sets the target to 1, so a late progress value cannot pull the
    // bar back.
    m_progressSubscription.Dispose();
    StartRoutine(LoadingComplete());
}

engine::Routine CoreLoader::LoadingComplete() {
    SetTarget(m_loadingScreenController.Get(), 1);
    engine::SceneManager* scenes = engine::SceneManager::TryCurrent();
    if (!scenes) {
        Fail("there is no scene manager to load the game scene with");
        co_return;
    }
    if (!scenes->GetSceneByBuildIndex(STARTUP_SCENE_INDEX)) {
        // Started from another scene: there is nothing to hand over.
        HideLoading();
        co_return;
    }
    // On this exit the loading display stays up and IsFinished stays false.
    if (Object()->GetEngine().Project().scenes.size() <= 1)
        co_return;  // a build of the start-up scene alone stays on it
    // A game scene that is already loaded is not loaded again, but OnGameSceneLoaded is still
    // raised for it.
    if (!scenes->GetSceneByBuildIndex(GAME_SCENE_INDEX)) {
        auto load = scenes->LoadSceneAsync(GAME_SCENE_INDEX, engine::LoadSceneMode::Additive);
        // A null operation counts as done here, so the wait cannot hang; the test below then
        // reports it as a failure.
        co_await engine::WaitUntil([&] { return !load || load->IsDone(); });
        if (!load || !load->Succeeded() || !scenes->GetSceneByBuildIndex(GAME_SCENE_INDEX)) {
            Fail("the game scene (build index 1) could not be loaded" +
                 (load && !load->Error().empty() ? ": " + load->Error() : std::string()));
            co_return;
        }
    }
    OnGameSceneLoaded.Raise();
    co_await UnloadStartupScene();
}

engine::Routine CoreLoader::UnloadStartupScene() {
    engine::SceneManager* scenes = engine::SceneManager::TryCurrent();
    if (engine::Scene* startup = scenes ? scenes->GetSceneByBuildIndex(STARTUP_SCENE_INDEX) : nullptr) {
        auto unload = scenes->UnloadSceneAsync(*startup);
        co_await engine::WaitUntil([&] { return !unload || unload->IsDone(); });
        // A failed unload is only logged: the game scene is already running, so the loading
        // display is still hidden.
        if (unload && !unload->Succeeded())
            engine::log::Error("CoreLoader: the start-up scene could not be unloaded: " + unload->Error());
    }
    co_await engine::NextFrame();
    HideLoading();
}

void CoreLoader::HideLoading() {
    // Also reached when the run began in another scene, so m_finished then means only that the
    // loader has nothing left to do.
    if (engine::SceneObject* camera = m_camera.Get())
        camera->SetActive(false);
    if (m_useMaltrexLoadings) {
        if (LoadingScreenController* loading = m_loadingScreenController.Get()) {
            loading->EndProgress();
            loading->DeInitialize();
        }
    }
    m_finished = true;
}

void CoreLoader::Fail(const std::string& why) {
    // Stored before the event is raised, so listeners can already read Failure(). IsFinished stays
    // false after a failure.
    m_failure = why;
    engine::log::Error("CoreLoader: start-up stopped: " + why);
    if (LoadingScreenController* loading = m_loadingScreenController.Get())
        loading->ShowError("The game could not be loaded");
    OnStartupFailed.Raise(m_failure);
}

}  // namespace Zemra::Core
