#pragma once
// Starts the Facebook SDK when it starts and publishes whether it is ready (IsInitialized, a one-way
// latch the Facebook analytics back end waits for). A failed start leaves it false and a later TryInit
// may try again. A root singleton kept for the whole run, made from its template by FacebookInstaller.

#include "engine/reactive/Observable.h"
#include "framework/core/utils/RootSingletonManager.h"

namespace Zemra::Core::Analytics {

class FacebookManager : public Zemra::Core::RootSingletonManager<FacebookManager> {
    TITAN_CLASS(FacebookManager)
public:
    engine::ReadOnlyReactiveProperty<bool> IsInitialized() const { return m_isInitialized.AsReadOnly(); }
    // Whether the game view is visible while a Facebook screen is up.
    engine::ReadOnlyReactiveProperty<bool> IsGameShown() const { return m_isGameShown.AsReadOnly(); }
    bool UnderInitialization() const { return m_underInitialization; }

    // Starts the SDK unless a start is running; an SDK already up is only told the app is active.
    void TryInit();

protected:
    void OnStart() override { TryInit(); }

private:
    void InitCallback();
    void OnHideGame(bool shown);

    bool m_underInitialization = false;
    engine::ReactiveProperty<bool> m_isInitialized{false};
    engine::ReactiveProperty<bool> m_isGameShown{true};
};

}  // namespace Zemra::Core::Analytics
