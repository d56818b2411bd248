#pragma once
// What runs first: the component of the start-up scene (build index 0). It shows the publisher's splash
// (or skips it), then the loading display at a 25 % target while the start-up waiters run one after
// another, 55 % once they are done, 55 % to 100 % with the sub-loaders side by side, then loads the game
// scene (build index 1) on top, unloads the start-up scene and hides the loading display. The loader's
// object is kept for the whole run; a second loader destroys itself when it starts.
//
// The loader draws through its own view (m_camera: the object of its canvas, above every other layer);
// hiding the loading switches that object off, which also removes a display left initialised. It has no
// 3D camera of its own, so the game's camera is the main camera as soon as the game scene has one.
//
// A game scene that cannot be loaded is an error: logged, shown on the loading display, and raised as
// OnStartupFailed so the program can end the run instead of waiting at 100 % for ever.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticEvent.h"
#include "engine/reactive/Disposable.h"
#include "framework/core/context/IInjectable.h"
#include "framework/core/loader/AppSubLoadersController.h"
#include "framework/core/loader/LoadingScreenController.h"
#include "framework/core/loader/SplashScreenController.h"
#include "framework/core/loader/WaitersController.h"

namespace Zemra::Core {

class CoreLoader : public engine::Behaviour, public IInjectable {
    TITAN_CLASS(CoreLoader)
public:
    static constexpr int STARTUP_SCENE_INDEX = 0;
    static constexpr int GAME_SCENE_INDEX = 1;

    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_splashScreenController", m_splashScreenController);
        f.Field("m_loadingScreenController", m_loadingScreenController);
        f.Field("m_camera", m_camera);
        f.Field("m_useMaltrexLoadings", m_useMaltrexLoadings);
    }
    void Inject(engine::di::Container& container) override;

    static CoreLoader* Instance() { return s_instance.Get(); }

    bool UseMaltrexLoadings() const { return m_useMaltrexLoadings; }
    void SetUseMaltrexLoadings(bool use) { m_useMaltrexLoadings = use; }

    // The hand-over is done: the game scene runs and the loading display is gone.
    bool IsFinished() const { return m_finished; }
    // Why start-up stopped (the game scene could not be loaded), or empty.
    const std::string& Failure() const { return m_failure; }
    static inline engine::StaticEvent<const std::string&> OnStartupFailed;
    // Raised once the game scene has loaded (before the start-up scene is unloaded).
    static inline engine::StaticEvent<> OnGameSceneLoaded;

protected:
    void OnStart() override;
    void OnDestroy() override;

    virtual engine::Routine LoadRoutine();

private:
    engine::Routine LoadApp();
    engine::Routine LoadingComplete();
    engine::Routine UnloadStartupScene();
    void HideLoading();
    void Fail(const std::string& why);

    std::shared_ptr<IWaitersController> m_waitersController;
    std::shared_ptr<AppSubLoadersController> m_appSubLoadersController;
    engine::Handle<SplashScreenController> m_splashScreenController;
    engine::Handle<LoadingScreenController> m_loadingScreenController;
    engine::Handle<engine::SceneObject> m_camera;
    bool m_useMaltrexLoadings = true;
    bool m_finished = false;
    std::string m_failure;
    engine::Disposable m_progressSubscription;

    static inline engine::Handle<CoreLoader> s_instance;
};

}  // namespace Zemra::Core
