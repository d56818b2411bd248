/*
 * Passes the game's events to the analytics hub, holding them in a bounded queue until Initialize
 * has looked the hub up. Both SendEvent forms end in one Waiting record, which goes to Deliver at
 * once or joins the queue. On top of this sit two producers that keep their state in the saved
 * preferences: the ad handlers, which count shows and failures, and the retention check, which
 * runs one second after start. Both may fire before Initialize, since their events simply wait.
 */
#include "analytics/game/GameAnalyticsController.h"

#include "analytics/game/GameAnalytics.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "flow/Saves.h"
#include "framework/core/utils/MIServiceLocator.h"
#include "services/common/CalendarTime.h"
#include "services/common/ServiceJournal.h"

namespace game {

using Zemra::Core::Analytics::IAnalytics;

// The flow names the services with its own copy of the bits (it lies beneath the analytics module).
static_assert(static_cast<int>(AnalyticsTargets::Facebook) ==
                  static_cast<int>(Zemra::Core::Analytics::AnalyticsType::Facebook) &&
              static_cast<int>(AnalyticsTargets::AppMetrica) ==
                  static_cast<int>(Zemra::Core::Analytics::AnalyticsType::AppMetrica) &&
              static_cast<int>(AnalyticsTargets::Firebase) ==
                  static_cast<int>(Zemra::Core::Analytics::AnalyticsType::Firebase) &&
              static_cast<int>(AnalyticsTargets::Appsflyer) ==
                  static_cast<int>(Zemra::Core::Analytics::AnalyticsType::Appsflyer) &&
              static_cast<int>(AnalyticsTargets::Amplitude) ==
                  static_cast<int>(Zemra::Core::Analytics::AnalyticsType::Amplitude));

namespace {

// A tick is 100 ns, hence 10000 to the millisecond; this is the tick count at 1970-01-01, where
// the millisecond count starts.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int kLocalKind = 2;

// The local wall time as the preference cells keep dates: ticks since 0001-01-01, kind Local.
DateTime LocalDateTime(int64_t localMillis) {
    // For example, 86400000 ms (one day) adds 864000000000 ticks and gives 1970-01-02 00:00. The
    // input must already be shifted to local time, since nothing here applies an offset.
    return {kUnixEpochTicks + localMillis * kTicksPerMillisecond, kLocalKind};
}

// Replaces the first "{0}" only; a pattern without one comes back unchanged.
std::string Formatted(const char* pattern, int64_t value) {
    std::string text = pattern;
    const size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(value));
    return text;
}

void Increment(PrefsInt& cell) {
    cell.SetValue(cell.Value() + 1);
}

}  // namespace

void GameAnalyticsController::Fields(engine::FieldVisitor& f) {
    f.Field("_amplitude", _amplitude);
    f.Field("_logEvents", _logEvents);
}

void GameAnalyticsController::OnCreate() {
    SceneSingleton::OnCreate();
    FlowServices::SetAnalytics(this);
}

void GameAnalyticsController::OnStart() {
    StartRoutine(RetentionRoutine());
}

void GameAnalyticsController::OnDestroy() {
    // Clears the slot only while it still points here, so destroying an old controller does not
    // unhook one that registered after it.
    if (&FlowServices::Analytics() == static_cast<IGameAnalytics*>(this))
        FlowServices::SetAnalytics(nullptr);
}

void GameAnalyticsController::Initialize() {
    if (_initialized) {
        engine::log::Warning("GameAnalyticsController: initialised twice; the first hub stays");
        return;
    }
    // Set before the lookup and the flush, so an event sent from inside the flush goes straight to
    // the hub, ahead of those still to be sent, instead of into the queue. It stays set when no
    // hub is found: later events then end in Deliver, and another call does not retry.
    _initialized = true;
    if (auto* locator = Zemra::Core::MIServiceLocator::Instance())
        _analytics = locator->GetService<IAnalytics>();
    if (!_analytics)
        engine::log::Error("GameAnalyticsController: no analytics service could be found; " +
                           std::to_string(_waiting.size()) + " waiting and every later event are not sent");
    std::deque<Waiting> waiting;
    waiting.swap(_waiting);
    for (const Waiting& event : waiting)
        Deliver(event);
}

void GameAnalyticsController::SendEvent(const std::string& key, const std::vector<AnalyticsParam>& parameters,
                                        bool useAmplitude, AnalyticsTargets targets,
                                        bool trackDefaultParams) {
    // The null form ignores routing, so an empty list sent with targets Firebase and
    // trackDefaultParams false still goes out as Default with the default parameters.
    if (parameters.empty()) {
        SendEvent(key, nullptr, useAmplitude, static_cast<AnalyticsType>(targets), trackDefaultParams);
        return;
    }
    AnalyticsParameters converted;
    // Each value is stored under its own type, so a number stays a number and is not turned into
    // text.
    for (const AnalyticsParam& parameter : parameters)
        std::visit([&](const auto& v) { converted.Set(parameter.key, v); }, parameter.value);
    // The cast is sound because the static_assert above ties the bits of the two enums together; a
    // new service needs a line there too.
    SendEvent(key, &converted, useAmplitude, static_cast<AnalyticsType>(targets), trackDefaultParams);
}

void GameAnalyticsController::SendEvent(const std::string& key, const AnalyticsParameters* parameters, bool,
                                        AnalyticsType analyticsType, bool trackDefaultParams) {
    // Starts out as the form without parameters; the branch that has them overwrites the routing
    // and the flag.
    Waiting event{key, std::nullopt, AnalyticsType::Default, true};
    if (!parameters) {
        if (_logEvents)
            engine::log::Info("Log Event: " + key);
    } else {
        if (_logEvents) {
            std::string text = "Log Event: " + key + "\n";
            for (const auto& [name, value] : *parameters) {
                // Only the log line is shortened; the event keeps the full value.
                const std::string shown = services::IsIdentifyingName(name)
                                              ? services::RedactId(services::ToText(value))
                                              : services::ToText(value);
                text += name + " : " + shown + " \n";
            }
            engine::log::Info(text);
        }
        // A copy, because the event may wait long after the caller's parameters are gone.
        event.parameters = *parameters;
        event.type = analyticsType;
        event.trackDefaultParams = trackDefaultParams;
    }
    if (_initialized) {
        Deliver(event);
        return;
    }
    // Makes room before the push, so the queue never exceeds the limit: with 1000 waiting, the
    // front goes and the new event becomes the 1000th.
    if (_waiting.size() >= MAX_EVENTS_BEFORE_INITIALIZE) {
        engine::log::Warning("GameAnalyticsController: " + std::to_string(_waiting.size()) +
                             " events wait for Initialize; the oldest, '" + _waiting.front().key +
                             "', is dropped");
        _waiting.pop_front();
    }
    _waiting.push_back(std::move(event));
}

void GameAnalyticsController::Deliver(const Waiting& event) {
    // Silent here, because Initialize has already logged the missing hub once.
    if (!_analytics)
        return;
    // Keeps "no parameters" (null) distinct from a present set. The pointer reaches into `event`
    // and is valid only as long as that record.
    _analytics->CustomEvent(event.key, event.parameters ? &*event.parameters : nullptr, event.type,
                            event.trackDefaultParams);
}

void GameAnalyticsController::LogUserProperty(const std::string& key, const std::string& text) {
    if (_amplitude.Get() && _logEvents)
        engine::log::Info("Log User Property: " + key + "\n" + text);
}

void GameAnalyticsController::SetUserProperty(const std::string& key, double value) {
    LogUserProperty(key, services::ToText(value));
}

void GameAnalyticsController::SetUserProperty(const std::string& key, int32_t value) {
    LogUserProperty(key, services::ToText(value));
}

void GameAnalyticsController::SetUserProperty(const std::string& key, const std::string& value) {
    LogUserProperty(key, value);
}

namespace {
// The cells of one kind of ad (interstitial or rewarded video).
struct AdCounters {
    // References to the saved cells, so counting through a const AdCounters still changes the
    // preferences.
    PrefsInt& total;
    PrefsInt& shown;
    PrefsInt& noAds;
    PrefsInt& noInternet;
};
AdCounters Interstitials() {
    auto& saves = Saves::Prefs();
    // The order must follow the struct's fields; all four have the same type, so a swap would
    // compile and count into the wrong cell.
    return {saves.InterstitialTotalCount, saves.InterstitialShowCount, saves.InterstitialNoAdsFailCount,
            saves.InterstitialNoInternetFailCount};
}
AdCounters RewardedVideos() {
    auto& saves = Saves::Prefs();
    return {saves.RewardedTotalCount, saves.RewardedShowCount, saves.RewardedNoAdsFailCount,
            saves.RewardedNoInternetFailCount};
}
void CountFailure(const AdCounters& counters, int32_t failedType) {
    // The total takes in failures as well as shows. A type other than 1 (no internet) or 2 (no ad
    // available) raises the total alone.
    Increment(counters.total);
    if (failedType == GameAnalyticsController::FAILED_NO_VIDEO_AVAILABLE)
        Increment(counters.noAds);
    if (failedType == GameAnalyticsController::FAILED_NO_INTERNET)
        Increment(counters.noInternet);
}
}  // namespace

void GameAnalyticsController::AdvertisingManager_OnInterstitialFailed(const std::string&,
                                                                      int32_t failedType) {
    CountFailure(Interstitials(), failedType);
}

void GameAnalyticsController::AdvertisingManager_OnRewardedShowFailed(const std::string&,
                                                                      int32_t failedType) {
    CountFailure(RewardedVideos(), failedType);
}

void GameAnalyticsController::SendShow(const char* key, const char* userProperty,
                                       const std::string& placement, float latency, bool interstitial) {
    // Counts first, so the event includes the show it reports. With 4 shown and 2 no-ad failures
    // before the call, it sends count 5 and no_ads_fail 2, sets the user property to 5 and leaves
    // the failures at 0. The failure cells must be read before they are cleared at the end.
    const AdCounters counters = interstitial ? Interstitials() : RewardedVideos();
    Increment(counters.total);
    Increment(counters.shown);
    AnalyticsParameters parameters;
    parameters.Set(GameAnalytics::Params::COUNT_SHOW_INTERSTITIAL, counters.shown.Value());
    parameters.Set(GameAnalytics::Params::PLACEMENT, placement);
    parameters.Set(GameAnalytics::Params::FAILED_NO_ADS_COUNT, counters.noAds.Value());
    parameters.Set(GameAnalytics::Params::FAILED_NO_INET_COUNT, counters.noInternet.Value());
    parameters.Set(GameAnalytics::Params::LATENCY, latency);
    SendEvent(key, &parameters, false, AnalyticsType::Default, true);
    SetUserProperty(userProperty, counters.shown.Value());
    // The failures count between two shows.
    counters.noAds.SetValue(0);
    counters.noInternet.SetValue(0);
}

void GameAnalyticsController::AdvertisingManager_OnShowInterstitial(const std::string& placement) {
    // The latency is the one last reported by the matching Prepared handler, or 0 if none came.
    SendShow(GameAnalytics::Keys::INTERSTITIAL_SHOW, GameAnalytics::UserProperties::INTERSTITIALS_COUNT,
             placement, _latencyInterstitial, true);
}

void GameAnalyticsController::AdvertisingManager_OnShowRewarded(const std::string& placement) {
    SendShow(GameAnalytics::Keys::VIDEO_SHOW, GameAnalytics::UserProperties::VIDEO_COUNT, placement,
             _latencyRewarded, false);
}

void GameAnalyticsController::OnGroupRecieved(const std::string& group) {
    std::string name = "Groupid_{0}";
    // The group becomes part of the event name: "B" gives "Groupid_B". The find cannot fail, as
    // the literal above contains the mark.
    name.replace(name.find("{0}"), 3, group);
    SendEvent(name, nullptr);
    SetUserProperty(GameAnalytics::UserProperties::USER_GROUP_ID, group);
    Saves::Prefs().FirstLaunchDate.SetValue(
        LocalDateTime(services::CalendarMoment::LocalNow().LocalMillis()));
}

engine::Routine GameAnalyticsController::RetentionRoutine() {
    co_await engine::WaitForSeconds(1);
    auto& saves = Saves::Prefs();
    // A value above 0 marks the first run. This branch stores the start date, sends day 0 and
    // clears the mark, so later starts take the other branch and report from day 1 on.
    if (saves.IsFirstRun.Value() > 0) {
        saves.FirstRunDate.SetValue(LocalDateTime(services::CalendarMoment::LocalNow().LocalMillis()));
        saves.LastRetantionDay.SetValue(0);
        saves.IsFirstRun.SetValue(0);
        SendEvent(Formatted(GameAnalytics::Keys::RETENTION, 0), nullptr);
    } else {
        CheckRetention();
    }
}

void GameAnalyticsController::CheckRetention() {
    const services::CivilTime today = services::ToCivil(services::CalendarMoment::LocalNow().LocalMillis());
    // Noon stands in for the current time, so the result is the same at any hour of a day. A first
    // run at 09:00 on the 1st is 27 hours before noon on the 2nd, which gives day 1 even when the
    // game is opened at 08:00.
    const DateTime noon = LocalDateTime(services::FromCivil(today.year, today.month, today.day, 12));
    // Whole days, cut toward zero: a first run late in the day reaches day 1 only at the second noon.
    const int64_t days = noon.DaysSince(Saves::Prefs().FirstRunDate.Value());
    auto& lastDay = Saves::Prefs().LastRetantionDay;
    // Stops a repeat on the same day, and also a smaller or negative count after the clock was set
    // back. Days without a start are not made up: going from day 1 to day 4 sends only
    // "Retentionsd_4_day".
    if (lastDay.Value() >= days)
        return;
    lastDay.SetValue(static_cast<int32_t>(days));
    SendEvent(Formatted(GameAnalytics::Keys::RETENTION, days), nullptr);
}

}  // namespace game
