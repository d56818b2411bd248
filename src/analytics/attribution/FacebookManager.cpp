/*
 * Starts the Facebook SDK and publishes its state through reactive properties. TryInit either
 * finds the SDK up and reports ready at once, or requests a start whose callbacks lead to
 * InitCallback and OnHideGame. Until InitCallback runs, m_underInitialization makes further
 * TryInit calls do nothing.
 */
#include "analytics/attribution/FacebookManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "services/facebook/FacebookSdk.h"

namespace Zemra::Core::Analytics {

using services::facebook::FacebookSdk;

void FacebookManager::TryInit() {
    if (m_underInitialization)
        return;
    FacebookSdk& sdk = FacebookSdk::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        // Found up already (started by someone else): ready all the same, or the back end would wait for
        // ever.
        m_isInitialized.SetValue(true);
        return;
    }
    // Set before Init, so that a callback made from inside that call can clear it for good.
    m_underInitialization = true;
    // The callbacks hold a handle instead of this, and do nothing once it yields null.
    engine::Handle<FacebookManager> self(this);
    sdk.Init(
        [self] {
            if (FacebookManager* manager = self.Get())
                manager->InitCallback();
        },
        [self](bool shown) {
            if (FacebookManager* manager = self.Get())
                manager->OnHideGame(shown);
        });
}

void FacebookManager::InitCallback() {
    m_underInitialization = false;
    FacebookSdk& sdk = FacebookSdk::Instance();
    if (!sdk.IsInitialized()) {
        engine::log::Warning("Failed to Initialize the Facebook SDK");
        return;
    }
    sdk.ActivateApp();
    m_isInitialized.SetValue(true);
}

void FacebookManager::OnHideGame(bool shown) {
    m_isGameShown.SetValue(shown);
}

}  // namespace Zemra::Core::Analytics
