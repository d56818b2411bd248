/*
 * Translates between the MoPub SDK and the base ad service in both directions: SDK notifications
 * become base events, and the base's loads and shows become SDK calls. OnInitialize subscribes the
 * handlers and InitializeMoPub starts the SDK; the subscriptions must come first, because the
 * first loads start from the SDK's initialised notification. Loads, shows and readiness checks
 * look their ad unit up anew, so a test key stored at run time takes effect without a restart.
 * Without a bound SDK no request is sent and nothing counts as ready.
 */
#include "ads/mopub/MoPubAdManager.h"

#include "ads/mopub/MoPubImpressionData.h"
#include "ads/mopub/MoPubTestManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reactive/Timer.h"

namespace Zemra::Ads::Mopub {

namespace {

using engine::Secret;
using services::mopub::MediatedNetwork;
using Zemra::Core::Analytics::AnalyticsParameters;
using Zemra::Core::Analytics::AnalyticsType;

// An empty test key means that no test unit is chosen, so the configured one applies. Any other
// text wins over the configuration, with no check that it is a valid unit.
Secret TestOrConfigured(const std::string& testKey, const Secret& configured) {
    return testKey.empty() ? configured : Secret(testKey);
}

// The vendor word is the middle of the adapter's class name and may differ from the display name:
// "Fyber" with vendor "FyberAd" gives "com.mopub.mobileads.FyberAdAdapterConfiguration".
MediatedNetwork Network(std::string name, std::string vendor,
                        std::vector<std::pair<std::string, Secret>> configuration) {
    return MediatedNetwork{std::move(name), "com.mopub.mobileads." + vendor + "AdapterConfiguration",
                           std::move(configuration)};
}

}  // namespace

MoPubAdManager::~MoPubAdManager() {
    // The pending retry's callback holds a bare `this`, so it must not outlive the object.
    m_rewardedRetry.Dispose();
}

void MoPubAdManager::Inject(engine::di::Container& container) {
    AbstractAdManager::Inject(container);
    m_sdk = container.Resolve<services::mopub::IMoPubSdk>();
    // On a failed cast m_config keeps the default MoPubAdConfig it was created with. It is
    // therefore never null, and the ad unit and network methods can use it unchecked; they then
    // return default keys.
    if (auto config = std::dynamic_pointer_cast<MoPubAdConfig>(m_adsConfig))
        m_config = std::move(config);
    else
        engine::log::Error(
            "MoPubAdManager: the bound ad configuration is not a MoPubAdConfig; no keys are known");
}

// --- ad units ---

Secret MoPubAdManager::BannerAdUnit() const {
    return TestOrConfigured(MoPubTestManager::BannerKey(), m_config->BannerAdUnit());
}

Secret MoPubAdManager::InterstitialAdUnit() const {
    return TestOrConfigured(MoPubTestManager::InterstitialKey(), m_config->InterstitialAdUnit());
}

Secret MoPubAdManager::RewardedAdUnit() const {
    return TestOrConfigured(MoPubTestManager::RewardKey(), m_config->RewardedAdUnit());
}

// --- start-up ---

void MoPubAdManager::InitializeMoPub() {
    if (!m_sdk) {
        engine::log::Error("MoPubAdManager: no MoPub SDK is bound; ads cannot start");
        return;
    }
    services::mopub::SdkConfiguration configuration;
    // The SDK starts with a single unit, the rewarded one; the interstitial and rewarded units are
    // registered after the start by the two plugin calls below.
    configuration.adUnitId = RewardedAdUnit();
    configuration.allowLegitimateInterest = m_config->AllowLegitimateInterest();
    // The cast does not check the number, so the configured levels have to match the values of the
    // SDK's enum.
    configuration.logLevel = static_cast<services::mopub::LogLevel>(m_config->LogLevel());
    configuration.mediatedNetworks = GetMediatedNetworks();
    m_sdk->InitializeSdk(configuration);
    m_sdk->LoadInterstitialPluginsForAdUnits({InterstitialAdUnit()});
    m_sdk->LoadRewardedVideoPluginsForAdUnits({RewardedAdUnit()});
}

std::vector<MediatedNetwork> MoPubAdManager::GetMediatedNetworks() const {
    const MoPubAdConfig& c = *m_config;
    // The configuration names are spelled differently from network to network ("appId", "appID",
    // "app_id", "sdk_key", "sdkKey"). Each belongs to its own adapter, so they must not be made
    // uniform.
    return {
        Network("AdColony", "AdColony", {{"appId", c.AdcolonyAppId()}, {"allZoneIds", c.AdcolonyZoneIds()}}),
        Network("AppLovin", "AppLovin", {{"sdk_key", c.ApplovinSdkKey()}}),
        Network("Chartboost", "Chartboost",
                {{"appId", c.ChartboostAppId()}, {"appSignature", c.ChartboostAppSignature()}}),
        Network("Fyber", "FyberAd", {{"appID", c.FyberAppId()}}),
        Network("InMobi", "InMobi", {{"accountid", c.InmobiAccountId()}}),
        Network("IronSource", "IronSource", {{"applicationKey", c.IronSourceKey()}}),
        Network("Mintegral", "Mintegral", {{"appId", c.MintegralAppId()}, {"appKey", c.MintegralAppKey()}}),
        Network("Pangle", "Pangle", {{"app_id", c.PangleAppId()}}),
        Network("Tapjoy", "Tapjoy", {{"sdkKey", c.TapJoyKey()}}),
        Network("EngineAds", "EngineAds", {{"gameId", c.EngineAdsGameId()}}),
        Network("Verizon", "Verizon", {{"siteId", c.VerizonSideId()}}),
        Network("Vungle", "Vungle", {{"appId", c.VungleAppId()}}),
    };
}

void MoPubAdManager::OnInitialize() {
    if (!m_sdk)
        return;
    using services::mopub::IMoPubSdk;
    IMoPubSdk& sdk = *m_sdk;
    // Dropping the earlier connections first keeps a second call from leaving two handlers on one
    // event, which would report each notification twice.
    m_sdkEvents.clear();
    m_sdkEvents.emplace_back(
        sdk.OnSdkInitializedEvent.Subscribe([this](const Secret&) { OnSdkInitialized(); }));
    // This is the counterpart of LoadRewardVideo, which reports the video as unavailable before it
    // asks for a new one.
    m_sdkEvents.emplace_back(sdk.OnRewardedVideoLoadedEvent.Subscribe(
        [this](const Secret&) { RewardedVideoAvailabilityChangedEvent(true); }));
    m_sdkEvents.emplace_back(
        sdk.OnRewardedVideoFailedEvent.Subscribe([this](const Secret&, const std::string&) {
            // Replacing the previous timer leaves at most one retry pending, however many failures
            // arrive within the delay.
            m_rewardedRetry.Dispose();
            // Without a current engine no timer is started, so that failure is not retried. The
            // real clock keeps the retry independent of game time.
            if (engine::Engine::TryCurrent())
                m_rewardedRetry = engine::StartTimer(
                    REWARDED_RETRY_SECONDS, [this] { LoadRewardVideo(); }, engine::TimerClock::Real);
        }));
    m_sdkEvents.emplace_back(
        sdk.OnRewardedVideoShownEvent.Subscribe([this](const Secret&) { RewardedVideoAdOpenedEvent(); }));
    m_sdkEvents.emplace_back(
        sdk.OnRewardedVideoClickedEvent.Subscribe([this](const Secret&) { RewardedVideoAdClickedEvent(); }));
    m_sdkEvents.emplace_back(sdk.OnRewardedVideoReceivedRewardEvent.Subscribe(
        [this](const Secret&, const std::string&, float) { RewardedVideoAdRewardedEvent(); }));
    // Listeners hear of the closing first. The reload then reports the video as unavailable, so
    // the order of the two calls decides the order in which listeners see these events.
    m_sdkEvents.emplace_back(sdk.OnRewardedVideoClosedEvent.Subscribe([this](const Secret&) {
        RewardedVideoAdClosedEvent();
        LoadRewardVideo();
    }));
    // A video that failed to play is replaced at once, without the delay used after a failed load.
    m_sdkEvents.emplace_back(
        sdk.OnRewardedVideoFailedToPlayEvent.Subscribe([this](const Secret&, const std::string& errorCode) {
            RewardedVideoAdShowFailedEvent(errorCode);
            LoadRewardVideo();
        }));
    m_sdkEvents.emplace_back(
        sdk.OnInterstitialLoadedEvent.Subscribe([this](const Secret&) { InterstitialAdReadyEvent(); }));
    // One SDK event covers two kinds of failure, and the readiness check tells them apart. The
    // error code is passed on only for a failed show.
    m_sdkEvents.emplace_back(
        sdk.OnInterstitialFailedEvent.Subscribe([this](const Secret&, const std::string& errorCode) {
            // A failure while an ad is loaded is the network failing to show it.
            if (IsInterstitialReady())
                InterstitialAdShowFailedEvent(errorCode);
            else
                InterstitialAdLoadFailedEvent();
        }));
    m_sdkEvents.emplace_back(
        sdk.OnInterstitialDismissedEvent.Subscribe([this](const Secret&) { InterstitialAdClosedEvent(); }));
    m_sdkEvents.emplace_back(
        sdk.OnInterstitialClickedEvent.Subscribe([this](const Secret&) { InterstitialAdClickedEvent(); }));
    m_sdkEvents.emplace_back(
        sdk.OnAdLoadedEvent.Subscribe([this](const Secret&, float) { BannerAdLoadedEvent(); }));
    m_sdkEvents.emplace_back(sdk.OnAdFailedEvent.Subscribe(
        [this](const Secret&, const std::string& errorCode) { BannerAdLoadFailedEvent(errorCode); }));
    m_sdkEvents.emplace_back(
        sdk.OnAdClickedEvent.Subscribe([this](const Secret&) { BannerAdClickedEvent(); }));
    // The impression's unit argument is ignored; the JSON text carries what the reports need.
    m_sdkEvents.emplace_back(sdk.OnImpressionTrackedEvent.Subscribe(
        [this](const Secret&, const std::string& json) { OnImpressionTracked(json); }));
}

void MoPubAdManager::OnSdkInitialized() {
    // Consent goes out before the first ad requests. A status set before the SDK was ready stopped
    // at the base, so the stored one is sent again here.
    OnShareAdsDataValueSet(SendStatus);
    LoadBanner();
    LoadInterstitial();
    LoadRewardVideo();
}

void MoPubAdManager::OnShareAdsDataValueSet(Zemra::Core::Ads::AnalyticsStatus status) {
    AbstractAdManager::OnShareAdsDataValueSet(status);
    // Before the SDK is initialised only the base takes the status; OnSdkInitialized repeats the
    // call once the SDK can accept it.
    if (!m_sdk || !m_sdk->IsSdkInitialized())
        return;
    // The answer is read after the base has handled the new status, so the base call above has to
    // stay first.
    if (IsShareAdsData()) {
        engine::log::Info("[MOPUB] grand consent");
        m_sdk->GrantConsent();
    } else {
        engine::log::Info("[MOPUB] revoke consent");
        m_sdk->RevokeConsent();
    }
}

// --- loads and shows ---

void MoPubAdManager::LoadRewardVideo() {
    // Sent even without an SDK, so listeners do not go on offering a video that cannot be shown.
    // The loaded event turns it back to true.
    RewardedVideoAvailabilityChangedEvent(false);
    if (m_sdk)
        m_sdk->RequestRewardedVideo(RewardedAdUnit(), "", "", NO_LOCATION, NO_LOCATION, "");
}

void MoPubAdManager::LoadInterstitial() {
    if (m_sdk)
        m_sdk->RequestInterstitialAd(InterstitialAdUnit(), "", "");
}

void MoPubAdManager::LoadBanner() {
    // Cleared before the request, because the banner loaded earlier no longer counts once a new
    // one is asked for.
    m_isBannerLoaded = false;
    if (!m_sdk)
        return;
    // The position comes from the base's configuration, not m_config, so it holds even if the cast
    // in Inject failed. Any value other than Bottom gives the top centre.
    const auto position = m_adsConfig->BannerPosition() == Zemra::Core::Ads::BannerPosition::Bottom
                              ? services::mopub::AdPosition::BottomCenter
                              : services::mopub::AdPosition::TopCenter;
    m_sdk->RequestBanner(BannerAdUnit(), position, services::mopub::MaxAdSize::Width320Height50, "", "");
}

void MoPubAdManager::ShowBanner() {
    if (m_sdk)
        m_sdk->ShowBanner(BannerAdUnit(), true);
}

void MoPubAdManager::HideBanner() {
    if (m_sdk)
        m_sdk->ShowBanner(BannerAdUnit(), false);
}

void MoPubAdManager::ShowRewardedVideo() {
    // The base's part runs even when no SDK is bound; only the SDK call depends on m_sdk.
    // ShowInterstitial follows the same order.
    AbstractAdManager::ShowRewardedVideo();
    if (m_sdk)
        m_sdk->ShowRewardedVideo(RewardedAdUnit(), "");
}

void MoPubAdManager::ShowInterstitial() {
    AbstractAdManager::ShowInterstitial();
    if (m_sdk)
        m_sdk->ShowInterstitialAd(InterstitialAdUnit());
}

bool MoPubAdManager::IsRewardedVideoReady() const {
    // The SDK is asked each time and no flag is kept here, so the answer belongs to the unit in
    // use now, including a newly chosen test unit.
    return m_sdk && m_sdk->HasRewardedVideo(RewardedAdUnit());
}

bool MoPubAdManager::IsInterstitialReady() const {
    return m_sdk && m_sdk->IsInterstitialReady(InterstitialAdUnit());
}

// --- impressions ---

void MoPubAdManager::OnImpressionTracked(const std::string& json) {
    // The raw text is reported before it is parsed, so an impression that cannot be read still
    // reaches Amplitude. Only the Firebase revenue event depends on the parse.
    const AnalyticsParameters impression{{"mopub_json", json}};
    m_analytics->CustomEvent("ad_impression_show_mopub", &impression, AnalyticsType::Amplitude, false);
    std::string error;
    const std::optional<MoPubImpressionData> data = ReadMoPubImpressionData(json, &error);
    if (!data) {
        // Not the text itself: a network's impression names its ad unit.
        engine::log::Warning("MoPub: an impression could not be read (" + error +
                             "); no revenue event is sent");
        return;
    }
    // Only the revenue is sent: an impression with "publisher_revenue": 0.5 gives the event a
    // "value" of 0.5, and its currency is not part of the event.
    const AnalyticsParameters revenue{{"value", data->publisher_revenue}};
    m_analytics->CustomEvent("mopub_ad_impression", &revenue, AnalyticsType::Firebase, false);
}

}  // namespace Zemra::Ads::Mopub
