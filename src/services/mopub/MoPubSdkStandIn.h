#pragma once
// The MoPub SDK played from a script (MoPubScript): it starts, fills, fails and pays as the script says,
// delivers its notifications on later frames through the main-thread channel, shows its ads in the UI
// (MoPubAdView) and writes every call and notification to its journal (MoPubJournal).
//
// One ad of each format is held at a time, for whichever unit asked last; a request while one is loading
// is only journalled. Requests before the SDK has reported itself initialised fail with
// "SDK_NOT_INITIALIZED"; showing an ad that is not loaded fails with "AD_NOT_READY".

#include <functional>
#include <memory>
#include <string>

#include "engine/reactive/Disposable.h"
#include "services/mopub/IMoPubSdk.h"
#include "services/mopub/MoPubAdView.h"
#include "services/mopub/MoPubJournal.h"
#include "services/mopub/MoPubScript.h"

namespace services::mopub {

class MoPubSdkStandIn : public IMoPubSdk {
public:
    // The script of LoadMoPubScript().
    MoPubSdkStandIn();
    explicit MoPubSdkStandIn(MoPubScript script);
    ~MoPubSdkStandIn() override;

    void InitializeSdk(const SdkConfiguration& configuration) override;
    bool IsSdkInitialized() const override { return m_initialized; }
    void LoadInterstitialPluginsForAdUnits(const std::vector<engine::Secret>& adUnits) override;
    void LoadRewardedVideoPluginsForAdUnits(const std::vector<engine::Secret>& adUnits) override;
    void GrantConsent() override;
    void RevokeConsent() override;

    void RequestBanner(const engine::Secret& adUnit, AdPosition position, MaxAdSize maxSize,
                       const std::string& keywords, const std::string& userDataKeywords) override;
    void ShowBanner(const engine::Secret& adUnit, bool show) override;

    void RequestInterstitialAd(const engine::Secret& adUnit, const std::string& keywords,
                               const std::string& userDataKeywords) override;
    bool IsInterstitialReady(const engine::Secret& adUnit) const override;
    void ShowInterstitialAd(const engine::Secret& adUnit) override;

    void RequestRewardedVideo(const engine::Secret& adUnit, const std::string& keywords,
                              const std::string& userDataKeywords, double latitude, double longitude,
                              const std::string& customerId) override;
    bool HasRewardedVideo(const engine::Secret& adUnit) const override;
    void ShowRewardedVideo(const engine::Secret& adUnit, const std::string& customData) override;

    const MoPubScript& Script() const { return m_script; }
    MoPubScript& MutableScript() { return m_script; }
    MoPubAdView& View() { return m_view; }
    bool HasConsent() const { return m_consent; }

private:
    // One ad format's single slot.
    struct Slot {
        engine::Secret unit;
        bool loading = false;
        bool ready = false;
        int requests = 0;  // counted against the script's load failures
        engine::Disposable fill;
    };

    // Runs `deliver` on a later frame (journalled then as `name`), unless the stand-in is gone by then.
    void Deliver(const std::string& name, JournalFields fields, std::function<void()> deliver);
    // After `seconds` of real time, then through the channel.
    engine::Disposable After(double seconds, std::function<void()> work);
    // Starts filling `slot`; `done(true)` when the ad is there, `done(false)` when the request fails.
    void Fill(Slot& slot, const MoPubScript::Loads& loads, std::function<void(bool filled)> done);
    void Notify(const std::string& name, engine::Event<const engine::Secret&>& event,
                const engine::Secret& adUnit);
    void NotifyError(const std::string& name, engine::Event<const engine::Secret&, const std::string&>& event,
                     const engine::Secret& adUnit, const std::string& code);
    // A request for the interstitial or the rewarded slot.
    void RequestFullScreen(Slot& slot, const MoPubScript::Loads& loads, const engine::Secret& adUnit,
                           const std::string& loadedName, engine::Event<const engine::Secret&>& loaded,
                           const std::string& failedName,
                           engine::Event<const engine::Secret&, const std::string&>& failed);
    bool NotInitialized(const std::string& call, const engine::Secret& adUnit,
                        engine::Event<const engine::Secret&, const std::string&>& failed);
    void ReportImpression(const engine::Secret& adUnit, const char* format);
    void UpdateBanner();
    AdViewer Viewer() const;
    // A full-screen ad of the script's viewer; its callbacks are the caller's to set.
    FullScreenAd NewAd(AdFormat format, double seconds) const;

    MoPubScript m_script;
    MoPubJournal m_journal;
    MoPubAdView m_view;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_started = false;
    bool m_initialized = false;
    bool m_consent = false;
    engine::Secret m_sdkAdUnit;
    engine::Disposable m_initTimer;
    Slot m_interstitial;
    Slot m_rewarded;
    Slot m_banner;
    bool m_bannerWanted = false;
    AdPosition m_bannerPosition = AdPosition::BottomCenter;
    int m_interstitialShows = 0;
    int m_rewardedShows = 0;
    int m_impressions = 0;
};

// The JSON text of an impression as the SDK reports it, with the script's values (the unit appears only as
// its hash). The script's "json", when given, is returned as is.
std::string ImpressionJson(const MoPubScript::Impression& impression, const engine::Secret& adUnit,
                           const std::string& format, int sequence);

}  // namespace services::mopub
