#include "ads/mopub/MoPubTestManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/render/DebugConsole.h"

namespace Zemra::Ads::Mopub {

std::string MoPubTestManager::BannerKey() {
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

void MoPubTestManager::OnCreate() {
    if (Object() && !Object()->Parent())
        Object()->GetEngine().DontDestroyOnLoad(Object());
}

void MoPubTestManager::SelectMediation(size_t index) {
    if (index >= m_mediations.size())
        return;
    const MediationData& data = m_mediations[index];
    const engine::Settings& settings = engine::GlobalSettings();
    SetBannerKey(settings.GetSecret(data.BannerKey()).Reveal());
    SetInterstitialKey(settings.GetSecret(data.InterKey()).Reveal());
    SetRewardKey(settings.GetSecret(data.RewardKey()).Reveal());
    engine::log::Info("MoPub test: the ad units of \"" + data.Name() + "\" are used from the next load");
}

void MoPubTestManager::OnEnable() {
    m_menu.clear();
    for (size_t i = 0; i < m_mediations.size(); ++i)
        m_menu.emplace_back(engine::DebugConsole::AddButton("MoPub test: " + m_mediations[i].Name(),
                                                            [this, i] { SelectMediation(i); }));
    m_menu.emplace_back(engine::DebugConsole::AddButton("MoPub test: display banner", [this] {
        if (m_ads)
            m_ads->DisplayBanner();
    }));
    m_menu.emplace_back(engine::DebugConsole::AddButton("MoPub test: show interstitial", [this] {
        if (m_ads)
            m_ads->ShowInterstitial("debug_menu");
    }));
    m_menu.emplace_back(engine::DebugConsole::AddButton("MoPub test: show rewarded video", [this] {
        if (m_ads)
            m_ads->TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, "debug_menu");
    }));
}

void MoPubTestManager::OnDisable() {
    m_menu.clear();
}

}  // namespace Zemra::Ads::Mopub
