#pragma once
// The MoPub mediation SDK as this program calls it. The real SDK runs only on phones; MoPubSdkStandIn
// plays it here from a script. Every ad-unit id and network key crosses this seam as an engine::Secret, so
// that nothing on either side can log or journal one by accident.
//
// Notifications come on the main thread, on a later frame than the call that caused them, as the SDK's
// own do (through the main-thread channel).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Secret.h"

namespace services::mopub {

enum class LogLevel : int { Debug = 20, Info = 30, None = 70 };
enum class AdPosition { TopCenter, BottomCenter };
enum class MaxAdSize { Width320Height50 };

// One mediated network handed to the SDK at start: the adapter's configuration class and the network's
// keys by the names its adapter reads.
struct MediatedNetwork {
    std::string networkName;
    std::string adapterConfigurationClassName;
    std::vector<std::pair<std::string, engine::Secret>> networkConfiguration;
};

struct SdkConfiguration {
    engine::Secret adUnitId;
    bool allowLegitimateInterest = false;
    LogLevel logLevel = LogLevel::None;
    std::vector<MediatedNetwork> mediatedNetworks;
};

class IMoPubSdk {
public:
    virtual ~IMoPubSdk() = default;

    // --- start-up and consent ---
    virtual void InitializeSdk(const SdkConfiguration& configuration) = 0;
    virtual bool IsSdkInitialized() const = 0;
    virtual void LoadInterstitialPluginsForAdUnits(const std::vector<engine::Secret>& adUnits) = 0;
    virtual void LoadRewardedVideoPluginsForAdUnits(const std::vector<engine::Secret>& adUnits) = 0;
    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;

    // --- banners ---
    virtual void RequestBanner(const engine::Secret& adUnit, AdPosition position, MaxAdSize maxSize,
                               const std::string& keywords, const std::string& userDataKeywords) = 0;
    virtual void ShowBanner(const engine::Secret& adUnit, bool show) = 0;

    // --- interstitials ---
    virtual void RequestInterstitialAd(const engine::Secret& adUnit, const std::string& keywords,
                                       const std::string& userDataKeywords) = 0;
    virtual bool IsInterstitialReady(const engine::Secret& adUnit) const = 0;
    virtual void ShowInterstitialAd(const engine::Secret& adUnit) = 0;

    // --- rewarded videos (no mediation settings are ever passed) ---
    virtual void RequestRewardedVideo(const engine::Secret& adUnit, const std::string& keywords,
                                      const std::string& userDataKeywords, double latitude, double longitude,
                                      const std::string& customerId) = 0;
    virtual bool HasRewardedVideo(const engine::Secret& adUnit) const = 0;
    virtual void ShowRewardedVideo(const engine::Secret& adUnit, const std::string& customData) = 0;

    // --- the 17 notifications ---
    engine::Event<const engine::Secret&> OnSdkInitializedEvent;
    engine::Event<const engine::Secret&> OnRewardedVideoLoadedEvent;
    engine::Event<const engine::Secret&, const std::string&> OnRewardedVideoFailedEvent;
    engine::Event<const engine::Secret&> OnRewardedVideoShownEvent;
    engine::Event<const engine::Secret&> OnRewardedVideoClickedEvent;
    engine::Event<const engine::Secret&, const std::string&, float> OnRewardedVideoReceivedRewardEvent;
    engine::Event<const engine::Secret&> OnRewardedVideoClosedEvent;
    engine::Event<const engine::Secret&, const std::string&> OnRewardedVideoFailedToPlayEvent;
    engine::Event<const engine::Secret&> OnInterstitialLoadedEvent;
    engine::Event<const engine::Secret&, const std::string&> OnInterstitialFailedEvent;
    engine::Event<const engine::Secret&> OnInterstitialShownEvent;
    engine::Event<const engine::Secret&> OnInterstitialDismissedEvent;
    engine::Event<const engine::Secret&> OnInterstitialClickedEvent;
    engine::Event<const engine::Secret&, float> OnAdLoadedEvent;  // banner loaded, with its height
    engine::Event<const engine::Secret&, const std::string&> OnAdFailedEvent;
    engine::Event<const engine::Secret&> OnAdClickedEvent;
    // The impression's JSON text (the SDK's ImpressionData.JsonRepresentation).
    engine::Event<const engine::Secret&, const std::string&> OnImpressionTrackedEvent;
};

}  // namespace services::mopub
