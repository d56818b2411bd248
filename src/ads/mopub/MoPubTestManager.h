#pragma once
// A tester's switch of the three MoPub ad units at run time, and buttons that show each kind of ad. The
// drop-down of mediations is a set of debug-console buttons ("MoPub test: <name>"); choosing one stores
// its three unit ids in the preferences "mopub_test_banner_key", "mopub_test_inter_key" and
// "mopub_test_reward_key", which the next load requests use. A mediation's keys are named secrets of the
// settings file (its fields hold the secret names, such as "mopub.test.banner"), never ids in data.
//
// For scripted runs and screenshots the setting "debug.mopub_test_press" names one of the menu's show
// buttons ("display banner", "show interstitial", "show rewarded video"; several joined by ','), pressed
// "debug.mopub_test_press_after_seconds" (default 3) of real time after the game scene starts.

#include <memory>
#include <string>
#include <vector>

#include "ads/core/IAds.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "framework/core/context/IInjectable.h"

namespace Zemra::Ads::Mopub {

struct MediationData {
    std::string m_name;
    std::string m_bannerKey;
    std::string m_interKey;
    std::string m_rewardKey;

    const std::string& Name() const { return m_name; }
    const std::string& BannerKey() const { return m_bannerKey; }
    const std::string& InterKey() const { return m_interKey; }
    const std::string& RewardKey() const { return m_rewardKey; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("m_name", m_name);
        f.Field("m_bannerKey", m_bannerKey);
        f.Field("m_interKey", m_interKey);
        f.Field("m_rewardKey", m_rewardKey);
    }
};

class MoPubTestManager : public engine::Behaviour, public Zemra::Core::IInjectable {
    TITAN_CLASS(MoPubTestManager)
public:
    static constexpr const char* BANNER_KEY_PREF = "mopub_test_banner_key";
    static constexpr const char* INTER_KEY_PREF = "mopub_test_inter_key";
    static constexpr const char* REWARD_KEY_PREF = "mopub_test_reward_key";

    // The test unit ids; empty when none is chosen.
    static std::string BannerKey();
    static std::string InterstitialKey();
    static std::string RewardKey();
    static void SetBannerKey(const std::string& key);
    static void SetInterstitialKey(const std::string& key);
    static void SetRewardKey(const std::string& key);

    void Fields(engine::FieldVisitor& f) override { f.Field("m_mediations", m_mediations); }
    void Inject(engine::di::Container& container) override;

    // What choosing entry `index` of the drop-down does.
    void SelectMediation(size_t index);
    const std::vector<MediationData>& Mediations() const { return m_mediations; }

    // What a show button of the menu does; false for an unknown name.
    bool PressMenu(const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Routine PressLater(std::vector<std::string> names, double seconds);

    std::vector<MediationData> m_mediations;
    std::shared_ptr<Zemra::Core::Ads::IAds> m_ads;
    std::vector<engine::ScopedConnection> m_menu;
};

// A mediated network described by its vendor word: its adapter is
// "com.mopub.mobileads." + vendor + "AdapterConfiguration". Not among the networks passed at start-up.
class CustomMediatedNetwork {
public:
    explicit CustomMediatedNetwork(const std::string& vendor)
        : AdapterConfigurationClassName("com.mopub.mobileads." + vendor + "AdapterConfiguration") {}
    virtual ~CustomMediatedNetwork() = default;
    std::string AdapterConfigurationClassName;
};

class Fyber : public CustomMediatedNetwork {
public:
    Fyber() : CustomMediatedNetwork("IASDKMopub") {}
};

class Yandex : public CustomMediatedNetwork {
public:
    Yandex() : CustomMediatedNetwork("YandexMobileAdsMoPub") {}
};

}  // namespace Zemra::Ads::Mopub
