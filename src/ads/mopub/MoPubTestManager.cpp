/*
 * Stores test ad units in the preferences and triggers ads from debug-console buttons or from a
 * setting. The static getters are the link to MoPubAdManager, which reads them whenever it needs a
 * unit, so neither object has to know the other. Buttons and scripted presses both go through
 * PressMenu and so behave alike. The ad service has to be injected before a press can show
 * anything.
 */
#include "ads/mopub/MoPubTestManager.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/render/DebugConsole.h"

namespace Zemra::Ads::Mopub {

std::string MoPubTestManager::BannerKey() {
    // Read from the preferences on each call, with no copy kept, so a newly stored key is seen by
    // the next caller.
    return engine::Prefs().GetString(BANNER_KEY_PREF);
}
std::string MoPubTestManager::InterstitialKey() {
    return engine::Prefs().GetString(INTER_KEY_PREF);
}
std::string MoPubTestManager::RewardKey() {
    return engine::Prefs().GetString(REWARD_KEY_PREF);
}
void MoPubTestManager::SetBannerKey(const std::string& key) {
    engine::Prefs().SetString(BANNER_KEY_PREF, key);
}
void MoPubTestManager::SetInterstitialKey(const std::string& key) {
    engine::Prefs().SetString(INTER_KEY_PREF, key);
}
void MoPubTestManager::SetRewardKey(const std::string& key) {
    engine::Prefs().SetString(REWARD_KEY_PREF, key);
}

void MoPubTestManager::Inject(engine::di::Container& container) {
    m_ads = container.Resolve<Zemra::Core::Ads::IAds>();
}

void MoPubTestManager::SelectMediation(size_t index) {
    // An index past the end is ignored and the stored keys stay as they were.
    if (index >= m_mediations.size())
        return;
    const MediationData& data = m_mediations[index];
    const engine::Settings& settings = engine::GlobalSettings();
    // data.BannerKey() is the name of a secret, not a unit id; the id is looked up in the settings
    // and stored. If the lookup gives an empty text, the configured unit is used again.
    SetBannerKey(settings.GetSecret(data.BannerKey()).Reveal());
    SetInterstitialKey(settings.GetSecret(data.InterKey()).Reveal());
    SetRewardKey(settings.GetSecret(data.RewardKey()).Reveal());
    engine::log::Info("MoPub test: the ad units of \"" + data.Name() + "\" are used from the next load");
}

bool MoPubTestManager::PressMenu(const std::string& name) {
    // Names are checked before the service, so an unknown one is reported as false even when no
    // ads are injected. True means only that the button exists, not that an ad was shown.
    if (name != "display banner" && name != "show interstitial" && name != "show rewarded video")
        return false;
    if (!m_ads) {
        engine::log::Warning("MoPub test: no ad service is injected; \"" + name + "\" does nothing");
        return true;
    }
    if (name == "display banner")
        m_ads->DisplayBanner();
    else if (name == "show interstitial")
        m_ads->ShowInterstitial("debug_menu");
    else
        m_ads->TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, "debug_menu");
    return true;
}

void MoPubTestManager::OnEnable() {
    // Enabling again rebuilds the menu, so the old buttons go first and none appears twice.
    m_menu.clear();
    for (size_t i = 0; i < m_mediations.size(); ++i)
        m_menu.emplace_back(engine::DebugConsole::AddButton("MoPub test: " + m_mediations[i].Name(),
                                                            [this, i] { SelectMediation(i); }));
    // The callbacks keep only the pointer to each name. That works because string literals live as
    // long as the program.
    for (const char* name : {"display banner", "show interstitial", "show rewarded video"})
        m_menu.emplace_back(engine::DebugConsole::AddButton(std::string("MoPub test: ") + name,
                                                            [this, name] { PressMenu(name); }));
}

// Only an object without a parent is kept across scene loads; a child is left to its parent.
void MoPubTestManager::OnStart() {
    // Not when created: the scene's injection, which comes after creation, only reaches the scene's own
    // objects.
    if (Object() && !Object()->Parent())
        Object()->GetEngine().DontDestroyOnLoad(Object());
    const engine::Settings& settings = engine::GlobalSettings();
    const std::string presses = settings.GetString("debug.mopub_test_press");
    if (presses.empty())
        return;
    std::vector<std::string> names;
    std::stringstream list(presses);
    // Names are split at commas and not trimmed: "display banner,show interstitial" gives two
    // valid names, while a space after the comma makes the second unknown.
    for (std::string name; std::getline(list, name, ',');)
        names.push_back(name);
    StartRoutine(PressLater(std::move(names), settings.GetDouble("debug.mopub_test_press_after_seconds", 3)));
}

// The parameters are taken by value because the routine resumes after OnStart has returned; a
// reference to its local list would be dangling by then.
engine::Routine MoPubTestManager::PressLater(std::vector<std::string> names, double seconds) {
    co_await engine::WaitForRealSeconds(seconds);
    // The presses follow one another without a pause, and an unknown name is logged without
    // stopping the rest.
    for (const std::string& name : names) {
        if (!PressMenu(name))
            engine::log::Warning("Settings: debug.mopub_test_press names no menu button \"" + name + "\"");
    }
}

void MoPubTestManager::OnDisable() {
    // Dropping the connections ends the buttons' callbacks, which hold a bare `this`.
    m_menu.clear();
}

}  // namespace Zemra::Ads::Mopub
