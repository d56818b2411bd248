/*
 * Plays an ad SDK's behaviour with timers and a script instead of a network. A request passes the
 * start-up check, Fill marks the format's slot as loading and sets a timer, and the outcome is
 * posted by Deliver, which journals and raises the event once the main-thread channel runs it.
 * Showing an ad uses up its slot, reports an impression and hands the ad to the shared view, whose
 * callbacks post the later events. InitializeSdk has to come first, and requests are refused until
 * its own notification has been delivered. Timers and posted work hold a weak reference to
 * m_alive, so they do nothing once the object is gone.
 */
#include "services/mopub/MoPubSdkStandIn.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reactive/Timer.h"

namespace services::mopub {

namespace {

// Used for the journal only; a value other than TopCenter is written as "BottomCenter".
std::string ToString(AdPosition position) {
    return position == AdPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

// A script's failure count: -1 fails every request, N the first N.
bool Fails(int failures, int attempt) {
    // Attempts count from 1, because callers increment their counter before asking. With failures
    // = 2, attempts 1 and 2 fail and attempt 3 succeeds; with 0 none fails.
    return failures < 0 || attempt <= failures;
}

}  // namespace

MoPubSdkStandIn::MoPubSdkStandIn() : MoPubSdkStandIn(LoadMoPubScript()) {}

// The journal entry names the script's path even when the script was passed in rather than loaded.
MoPubSdkStandIn::MoPubSdkStandIn(MoPubScript script) : m_script(std::move(script)) {
    m_journal.Call("StandInStarted", {{"script", MoPubScriptPath()}});
}

// Pending timers are disposed here, before the members they refer to are destroyed. Work already
// posted to the channel cannot be recalled; it finds m_alive expired and returns.
MoPubSdkStandIn::~MoPubSdkStandIn() {
    *m_alive = false;
    m_initTimer.Dispose();
    for (Slot* slot : {&m_interstitial, &m_rewarded, &m_banner})
        slot->fill.Dispose();
}

// --- delivery ---

void MoPubSdkStandIn::Deliver(const std::string& name, JournalFields fields, std::function<void()> deliver) {
    // Without a platform the callback is dropped as well as the journal entry, so state that is
    // set inside a delivery, such as m_initialized, does not change either.
    engine::Platform* platform = engine::Platform::TryCurrent();
    if (!platform) {
        engine::log::Error("MoPub stand-in: no main-thread channel; " + name + " is not delivered");
        return;
    }
    // The posted work captures a raw `this`, so it may touch members only after this weak pointer
    // has proved that the object still exists.
    std::weak_ptr<bool> alive = m_alive;
    platform->Channel().Post([this, alive, name, fields = std::move(fields), deliver = std::move(deliver)] {
        if (alive.expired())
            return;
        // The journal is written at delivery, not when the notification is queued, so its order is
        // the order in which listeners hear of things, and the entry precedes whatever the
        // listeners do in response.
        m_journal.Notify(name, fields);
        deliver();
    });
}

engine::Disposable MoPubSdkStandIn::After(double seconds, std::function<void()> work) {
    // Without an engine the work is dropped and an empty handle is returned: start-up and fills
    // then never complete.
    if (!engine::Engine::TryCurrent())
        return {};
    std::weak_ptr<bool> alive = m_alive;
    // The work runs directly in the timer's callback. Callers that raise events from it go through
    // Deliver, which adds the hop over the channel. The returned handle must be kept, since
    // disposing it is how a pending fill or start-up is cancelled.
    return engine::StartTimer(
        seconds,
        [alive, work = std::move(work)] {
            if (!alive.expired())
                work();
        },
        engine::TimerClock::Real);
}

// The meaning of `seconds` depends on the format: interstitials pass their skip delay, rewarded
// videos their full duration.
FullScreenAd MoPubSdkStandIn::NewAd(AdFormat format, double seconds) const {
    FullScreenAd ad;
    ad.format = format;
    ad.durationSeconds = seconds;
    ad.viewer = Viewer();
    ad.closeEarlyAfterSeconds = m_script.closeEarlyAfterSeconds;
    return ad;
}

AdViewer MoPubSdkStandIn::Viewer() const {
    // An explicit viewer in the script wins. Auto becomes Press when an engine runs with a window,
    // and Watch when it is headless or there is no engine, where nobody could press anything.
    if (m_script.viewer != AdViewer::Auto)
        return m_script.viewer;
    const engine::Engine* engine = engine::Engine::TryCurrent();
    return engine && !engine->Headless() ? AdViewer::Press : AdViewer::Watch;
}

void MoPubSdkStandIn::Notify(const std::string& name, engine::Event<const engine::Secret&>& event,
                             const engine::Secret& adUnit) {
    // The event is captured by reference and the unit by value: the event must live as long as
    // this object, which Deliver's check covers, while the caller's unit may be gone by the time
    // of delivery.
    Deliver(name, {{"adUnit", adUnit}}, [&event, adUnit] { event.Raise(adUnit); });
}

void MoPubSdkStandIn::NotifyError(const std::string& name,
                                  engine::Event<const engine::Secret&, const std::string&>& event,
                                  const engine::Secret& adUnit, const std::string& code) {
    Deliver(name, {{"adUnit", adUnit}, {"error", code}},
            [&event, adUnit, code] { event.Raise(adUnit, code); });
}

// Returns true when the caller must stop. The refusal is still delivered later through the
// caller's own failure event, but the journal records it under the name "Failed" rather than that
// event's name.
bool MoPubSdkStandIn::NotInitialized(const std::string& call, const engine::Secret& adUnit,
                                     engine::Event<const engine::Secret&, const std::string&>& failed) {
    if (m_initialized)
        return false;
    engine::log::Warning("MoPub stand-in: " + call + " before the SDK is initialised");
    NotifyError("Failed", failed, adUnit, "SDK_NOT_INITIALIZED");
    return true;
}

void MoPubSdkStandIn::Fill(Slot& slot, const MoPubScript::Loads& loads, std::function<void(bool)> done) {
    // Clearing `ready` gives up the ad held so far as soon as a new request starts, even if that
    // request then fails.
    slot.loading = true;
    slot.ready = false;
    // The attempt number and the failure count are fixed when the request is made, so editing the
    // script during the wait does not change this outcome. With loadFailures = 1, the slot's first
    // request fails and its second fills.
    const int attempt = ++slot.requests;
    slot.fill.Dispose();
    slot.fill =
        After(loads.fillSeconds, [&slot, failures = loads.loadFailures, attempt, done = std::move(done)] {
            // Both flags are settled before `done` runs, so a listener told of the result can
            // request again without being ignored as still loading. The slot reference is valid
            // because After skips the work once the object is gone.
            slot.loading = false;
            slot.ready = !Fails(failures, attempt);
            done(slot.ready);
        });
}

// --- start-up and consent ---

void MoPubSdkStandIn::InitializeSdk(const SdkConfiguration& configuration) {
    JournalFields fields{{"adUnitId", configuration.adUnitId},
                         {"allowLegitimateInterest", configuration.allowLegitimateInterest},
                         {"logLevel", static_cast<double>(static_cast<int>(configuration.logLevel))}};
    // Collects the network names into one comma-separated field, so networks "A" and "B" give
    // "A,B". Their settings become separate fields prefixed with the network's name, which keeps
    // equal keys of two networks apart.
    std::string names;
    for (const MediatedNetwork& network : configuration.mediatedNetworks) {
        names += (names.empty() ? "" : ",") + network.networkName;
        fields.emplace_back(network.networkName + ".adapter", network.adapterConfigurationClassName);
        for (const auto& [key, value] : network.networkConfiguration)
            fields.emplace_back(network.networkName + "." + key, value);
    }
    fields.emplace_back("mediatedNetworks", names);
    m_journal.Call("InitializeSdk", fields);
    // A repeated call is journalled but changes nothing: the first configuration's ad unit stays
    // and no second timer starts.
    if (m_started)
        return;
    m_started = true;
    m_sdkAdUnit = configuration.adUnitId;
    // m_initialized changes inside the delivery, not when the timer fires, so requests made
    // between the two are still refused. It is set before the event is raised, which lets a
    // listener request ads straight from its handler.
    m_initTimer = After(m_script.initSeconds, [this] {
        Deliver("OnSdkInitializedEvent", {{"adUnit", m_sdkAdUnit}}, [this] {
            m_initialized = true;
            OnSdkInitializedEvent.Raise(m_sdkAdUnit);
        });
    });
}

void MoPubSdkStandIn::LoadInterstitialPluginsForAdUnits(const std::vector<engine::Secret>& adUnits) {
    m_journal.Call("LoadInterstitialPluginsForAdUnits", {{"adUnits", adUnits}});
}

void MoPubSdkStandIn::LoadRewardedVideoPluginsForAdUnits(const std::vector<engine::Secret>& adUnits) {
    m_journal.Call("LoadRewardedVideoPluginsForAdUnits", {{"adUnits", adUnits}});
}

void MoPubSdkStandIn::GrantConsent() {
    // Consent is only recorded for HasConsent(); no request or show in this class depends on it.
    m_journal.Call("GrantConsent");
    m_consent = true;
}

void MoPubSdkStandIn::RevokeConsent() {
    m_journal.Call("RevokeConsent");
    m_consent = false;
}

// --- banners ---

void MoPubSdkStandIn::RequestBanner(const engine::Secret& adUnit, AdPosition position, MaxAdSize,
                                    const std::string& keywords, const std::string& userDataKeywords) {
    m_journal.Call("RequestBanner", {{"adUnit", adUnit},
                                     {"position", ToString(position)},
                                     {"maxAdSize", std::string("Width320Height50")},
                                     {"keywords", keywords},
                                     {"userDataKeywords", userDataKeywords}});
    // The start-up check comes first, so an early request gets a failure event. A request during
    // loading gets no event at all, and the unit and position of the running request stay as they
    // were.
    if (NotInitialized("RequestBanner", adUnit, OnAdFailedEvent) || m_banner.loading)
        return;
    m_banner.unit = adUnit;
    m_bannerPosition = position;
    // The flag is only ever raised here, never lowered, so an earlier ShowBanner(true) also
    // applies to the banner now being requested.
    if (m_script.banner.showOnRequest)
        m_bannerWanted = true;
    // The old banner has to leave the screen here: UpdateBanner does nothing while one is shown,
    // so the new banner would otherwise get neither its position nor its impression.
    m_view.HideBanner();
    Fill(m_banner, m_script.banner, [this](bool filled) {
        const engine::Secret unit = m_banner.unit;
        if (!filled) {
            const std::string code = m_script.banner.loadFailCode;
            NotifyError("OnAdFailedEvent", OnAdFailedEvent, unit, code);
            return;
        }
        // The banner is put on screen before the loaded event is raised, so a listener that calls
        // ShowBanner(false) in its handler has the last word.
        Deliver("OnAdLoadedEvent", {{"adUnit", unit}, {"height", 50.0}}, [this, unit] {
            UpdateBanner();
            OnAdLoadedEvent.Raise(unit, 50.0f);
        });
    });
}

void MoPubSdkStandIn::ShowBanner(const engine::Secret& adUnit, bool show) {
    m_journal.Call("ShowBanner", {{"adUnit", adUnit}, {"show", show}});
    // The unit is only journalled, since there is one banner. The wish is remembered, so showing
    // before the fill completes takes effect when the banner arrives.
    m_bannerWanted = show;
    UpdateBanner();
}

// Brings the view in line with two conditions, wanted and loaded, and can be called again at no
// cost. An impression is reported only on the step from hidden to shown: show, show, hide, show
// gives two.
void MoPubSdkStandIn::UpdateBanner() {
    if (!(m_bannerWanted && m_banner.ready)) {
        m_view.HideBanner();
        return;
    }
    if (m_view.IsBannerShown())
        return;
    const engine::Secret unit = m_banner.unit;
    m_view.ShowBanner(m_bannerPosition, [this, unit] { Notify("OnAdClickedEvent", OnAdClickedEvent, unit); });
    ReportImpression(unit, "Banner");
}

// --- interstitials ---

void MoPubSdkStandIn::RequestFullScreen(Slot& slot, const MoPubScript::Loads& loads,
                                        const engine::Secret& adUnit, const std::string& loadedName,
                                        engine::Event<const engine::Secret&>& loaded,
                                        const std::string& failedName,
                                        engine::Event<const engine::Secret&, const std::string&>& failed) {
    // A request during loading is dropped without an event, even for another unit; the listener
    // hears only about the unit already being loaded.
    if (slot.loading)
        return;
    // An ad already held for this unit is announced again without a new fill, so the call does not
    // count against the script's load failures. A different unit falls through and replaces the
    // held ad.
    if (slot.ready && slot.unit == adUnit) {
        Notify(loadedName, loaded, adUnit);
        return;
    }
    slot.unit = adUnit;
    // The slot, script section and events are captured by reference because callers pass members
    // of this object. slot.unit still names this request when the fill ends, as further requests
    // are turned away while it loads.
    Fill(slot, loads, [this, &slot, &loads, loadedName, &loaded, failedName, &failed](bool filled) {
        if (filled)
            Notify(loadedName, loaded, slot.unit);
        else
            NotifyError(failedName, failed, slot.unit, loads.loadFailCode);
    });
}

void MoPubSdkStandIn::RequestInterstitialAd(const engine::Secret& adUnit, const std::string& keywords,
                                            const std::string& userDataKeywords) {
    m_journal.Call("RequestInterstitialAd",
                   {{"adUnit", adUnit}, {"keywords", keywords}, {"userDataKeywords", userDataKeywords}});
    if (!NotInitialized("RequestInterstitialAd", adUnit, OnInterstitialFailedEvent))
        RequestFullScreen(m_interstitial, m_script.interstitial, adUnit, "OnInterstitialLoadedEvent",
                          OnInterstitialLoadedEvent, "OnInterstitialFailedEvent", OnInterstitialFailedEvent);
}

bool MoPubSdkStandIn::IsInterstitialReady(const engine::Secret& adUnit) const {
    m_journal.Call("IsInterstitialReady", {{"adUnit", adUnit}});
    return m_interstitial.ready && m_interstitial.unit == adUnit;
}

void MoPubSdkStandIn::ShowInterstitialAd(const engine::Secret& adUnit) {
    m_journal.Call("ShowInterstitialAd", {{"adUnit", adUnit}});
    std::string code;
    // The view is shared by both full-screen formats, so an interstitial is also refused while a
    // rewarded video is on screen. The show counter advances only past this check: with
    // showFailures = 1, the first show of a loaded ad fails and the next one works, whatever was
    // refused as not ready in between.
    if (!(m_interstitial.ready && m_interstitial.unit == adUnit) || m_view.IsShowingFullScreen())
        code = "AD_NOT_READY";
    else if (Fails(m_script.interstitial.showFailures, ++m_interstitialShows))
        code = m_script.interstitial.showFailCode;  // the ad stays loaded: the network could not show it
    if (!code.empty()) {
        NotifyError("OnInterstitialFailedEvent", OnInterstitialFailedEvent, adUnit, code);
        return;
    }
    // The ad is used up before it appears, so one load allows one successful show and the next
    // needs a new request.
    m_interstitial.ready = false;
    Notify("OnInterstitialShownEvent", OnInterstitialShownEvent, adUnit);
    ReportImpression(adUnit, "Fullscreen");
    FullScreenAd ad = NewAd(AdFormat::Interstitial, m_script.interstitial.skipAfterSeconds);
    // The view keeps these callbacks until the user acts, hence the weak pointer and the copied
    // unit. The flag passed to onClosed is ignored: an interstitial is dismissed the same way
    // whether or not it was watched.
    std::weak_ptr<bool> alive = m_alive;
    ad.onClosed = [this, alive, adUnit](bool) {
        if (alive.expired())
            return;
        Notify("OnInterstitialDismissedEvent", OnInterstitialDismissedEvent, adUnit);
    };
    ad.onClicked = [this, alive, adUnit] {
        if (alive.expired())
            return;
        Notify("OnInterstitialClickedEvent", OnInterstitialClickedEvent, adUnit);
    };
    m_view.ShowFullScreen(std::move(ad));
}

// --- rewarded videos ---

void MoPubSdkStandIn::RequestRewardedVideo(const engine::Secret& adUnit, const std::string& keywords,
                                           const std::string& userDataKeywords, double latitude,
                                           double longitude, const std::string& customerId) {
    m_journal.Call("RequestRewardedVideo", {{"adUnit", adUnit},
                                            {"keywords", keywords},
                                            {"userDataKeywords", userDataKeywords},
                                            {"latitude", latitude},
                                            {"longitude", longitude},
                                            {"customerId", customerId}});
    if (!NotInitialized("RequestRewardedVideo", adUnit, OnRewardedVideoFailedEvent))
        RequestFullScreen(m_rewarded, m_script.rewarded, adUnit, "OnRewardedVideoLoadedEvent",
                          OnRewardedVideoLoadedEvent, "OnRewardedVideoFailedEvent",
                          OnRewardedVideoFailedEvent);
}

bool MoPubSdkStandIn::HasRewardedVideo(const engine::Secret& adUnit) const {
    m_journal.Call("HasRewardedVideo", {{"adUnit", adUnit}});
    return m_rewarded.ready && m_rewarded.unit == adUnit;
}

void MoPubSdkStandIn::ShowRewardedVideo(const engine::Secret& adUnit, const std::string& customData) {
    m_journal.Call("ShowRewardedVideo", {{"adUnit", adUnit}, {"customData", customData}});
    std::string code;
    if (!(m_rewarded.ready && m_rewarded.unit == adUnit) || m_view.IsShowingFullScreen())
        code = "AD_NOT_READY";
    else if (Fails(m_script.rewarded.playFailures, ++m_rewardedShows))
        code = m_script.rewarded.playFailCode;
    if (!code.empty()) {
        // Unlike an interstitial, a refused rewarded video always gives up the held ad, also when
        // the reason is another unit or an ad on screen. A new request is needed before the next
        // try.
        m_rewarded.ready = false;
        NotifyError("OnRewardedVideoFailedToPlayEvent", OnRewardedVideoFailedToPlayEvent, adUnit, code);
        return;
    }
    m_rewarded.ready = false;
    Notify("OnRewardedVideoShownEvent", OnRewardedVideoShownEvent, adUnit);
    ReportImpression(adUnit, "Rewarded Video");
    FullScreenAd ad = NewAd(AdFormat::Rewarded, m_script.rewarded.durationSeconds);
    std::weak_ptr<bool> alive = m_alive;
    ad.onClosed = [this, alive, adUnit](bool watched) {
        if (alive.expired())
            return;
        // The script decides what follows the video, with one list for a full watch and one for an
        // early close. The steps are posted in list order, so a script can place the reward before
        // or after the closing, and an empty list reports nothing.
        const auto& steps = watched ? m_script.rewarded.whenWatched : m_script.rewarded.whenClosedEarly;
        for (AfterAd step : steps) {
            switch (step) {
                case AfterAd::Reward: {
                    // Label and amount are copied at closing time, so a script edited before the
                    // delivery does not alter a reward already earned.
                    const std::string label = m_script.rewarded.rewardLabel;
                    const float amount = m_script.rewarded.rewardAmount;
                    Deliver("OnRewardedVideoReceivedRewardEvent",
                            {{"adUnit", adUnit}, {"label", label}, {"amount", static_cast<double>(amount)}},
                            [this, adUnit, label, amount] {
                                OnRewardedVideoReceivedRewardEvent.Raise(adUnit, label, amount);
                            });
                    break;
                }
                case AfterAd::Closed:
                    Notify("OnRewardedVideoClosedEvent", OnRewardedVideoClosedEvent, adUnit);
                    break;
                case AfterAd::Clicked:
                    Notify("OnRewardedVideoClickedEvent", OnRewardedVideoClickedEvent, adUnit);
                    break;
            }
        }
    };
    ad.onClicked = [this, alive, adUnit] {
        if (alive.expired())
            return;
        Notify("OnRewardedVideoClickedEvent", OnRewardedVideoClickedEvent, adUnit);
    };
    m_view.ShowFullScreen(std::move(ad));
}

// --- impressions ---

void MoPubSdkStandIn::ReportImpression(const engine::Secret& adUnit, const char* format) {
    // The text is built at once, so the number follows the order of showing. The counter is shared
    // by all formats: a banner and then an interstitial give "impression-1" and "impression-2".
    // The journal gets the unit and format, not the JSON.
    const std::string json = ImpressionJson(m_script.impression, adUnit, format, ++m_impressions);
    Deliver("OnImpressionTrackedEvent", {{"adUnit", adUnit}, {"format", std::string(format)}},
            [this, adUnit, json] { OnImpressionTrackedEvent.Raise(adUnit, json); });
}

std::string ImpressionJson(const MoPubScript::Impression& impression, const engine::Secret& adUnit,
                           const std::string& format, int sequence) {
    // A text given by the script goes out unchanged, even if it is not valid JSON; unit, format
    // and sequence are then ignored.
    if (impression.json)
        return *impression.json;
    // ordered_json keeps the keys in the order they are added, where the plain type would sort
    // them.
    nlohmann::ordered_json data;
    data["id"] = "impression-" + std::to_string(sequence);
    data["adunit_id"] = adUnit.ToString();
    data["adunit_name"] = format + " ad unit";
    data["adunit_format"] = format;
    data["adgroup_id"] = "stand-in-adgroup";
    data["adgroup_name"] = "Stand-in line items";
    data["adgroup_type"] = "network";
    data["adgroup_priority"] = 1;
    data["currency"] = impression.currency;
    data["publisher_revenue"] = impression.publisherRevenue;
    data["network_name"] = impression.networkName;
    data["network_placement_id"] = "stand-in-placement";
    data["country"] = impression.country;
    data["precision"] = impression.precision;
    data["app_version"] = "1.0";
    // Writes one compact line with non-ASCII characters left as they are. The replace handler puts
    // U+FFFD in place of invalid UTF-8 from the script, where the default would throw.
    return data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace services::mopub
