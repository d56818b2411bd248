/*
 * Keeps counts and progress marks in a stored record and sends an event when a count reaches a new
 * milestone. Initialize connects the ad notifications and the parameter filler; Init then loads
 * the record and does the work of a start. Later ad, level and resume callbacks work on the same
 * record. A mark is moved before its event is sent and saved afterwards, which keeps the event
 * from going out again. The filler and the subscriptions hold a pointer to the controller, so
 * Dispose has to run before it is destroyed.
 */
#include "analytics/ua/UAEventsController.h"

#include <climits>

#include "analytics/attribution/InstallReffererBridge.h"
#include "analytics/ua/ApplicationPauseWatch.h"
#include "analytics/ua/IAdsEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "services/appsflyer/AppsFlyerSdk.h"

namespace Zemra::Core::Analytics {

using services::CalendarMoment;

namespace {
constexpr int64_t kSecondsPerDay = 86400;
}

UAEventsController::UAEventsController() : m_data(std::make_shared<AnalyticsData>()) {}

UAEventsController::~UAEventsController() {
    m_referral.Dispose();
    // The watch sits on an object in the persistent scene and would outlive the controller if it
    // were not destroyed here.
    if (ApplicationPauseWatch* watch = m_pauseWatch.Get())
        engine::Destroy(watch->Object());
}

void UAEventsController::Inject(engine::di::Container& container) {
    m_ads = container.TryResolve<Zemra::Core::Ads::IAdsEvents>();
    Storage = container.Resolve<Zemra::Core::IStorage>();
    Analytics = container.Resolve<Zemra::Core::Analytics::IAnalytics>();
}

void UAEventsController::SetPersistence(std::shared_ptr<Zemra::Core::PersistentData> persistence) {
    // A null pointer or another record type fails the cast and the current record stays, so m_data
    // is never null and is used without checks.
    if (auto data = std::dynamic_pointer_cast<AnalyticsData>(persistence)) {
        m_data = std::move(data);
    } else {
        engine::log::Error("UAEventsController: a record that is not AnalyticsData was handed over; ignored");
    }
}

void UAEventsController::Initialize() {
    engine::log::Info("Initialize UAEvent");
    if (m_ads) {
        m_adConnections.emplace_back(
            m_ads->EventRewardedVideoAdRewarded().Subscribe([this] { OnAdWatched(); }));
        m_adConnections.emplace_back(m_ads->EventInterstitialAdClosed().Subscribe([this] { OnAdWatched(); }));
        m_adConnections.emplace_back(
            m_ads->EventRewardedVideoAdClicked().Subscribe([this] { OnAdClicked(); }));
        m_adConnections.emplace_back(
            m_ads->EventInterstitialAdClicked().Subscribe([this] { OnAdClicked(); }));
        m_adConnections.emplace_back(m_ads->EventBannerAdClicked().Subscribe([this] { OnAdClicked(); }));
    }
    // An id of 0 means that no filler is registered, since the list numbers them from 1; a second
    // call therefore does not add it twice.
    if (Analytics && m_fillerId == 0)
        m_fillerId = Analytics->ParametersFiller().Add(
            [this](AnalyticsParameters parameters) { return SetAnalitycsParams(std::move(parameters)); });
}

void UAEventsController::Dispose() {
    if (Analytics && m_fillerId != 0)
        Analytics->ParametersFiller().Remove(m_fillerId);
    m_fillerId = 0;
    m_adConnections.clear();
    m_resumeConnection.Disconnect();
    m_referral.Dispose();
}

AnalyticsParameters UAEventsController::SetAnalitycsParams(AnalyticsParameters parameters) {
    // Read when an event asks for it, so it is the number of the current start once Init has
    // counted it, and 0 before a record is loaded.
    parameters.Set("session_id", static_cast<int32_t>(m_data->m_sessionsCount));
    return parameters;
}

void UAEventsController::FreshRecord() {
    m_data = std::make_shared<AnalyticsData>();
    m_data->m_firstLaunch = CalendarMoment::UtcNow();
    // One day back, so that CheckFirstSessionOfDay sees a different day and sends its event on the
    // very first start: a record made on 1 May says 30 April.
    m_data->m_lastLaunch = CalendarMoment::LocalNow().PlusSeconds(-kSecondsPerDay);
}

void UAEventsController::LoadOrCreate() {
    if (!Storage) {
        engine::log::Error("UAEventsController: no JSON store; the counters start afresh and are not kept");
        FreshRecord();
        return;
    }
    if (!Storage->HasProperty(SavePath).Value().value_or(false)) {
        FreshRecord();
        m_justCreate = true;
        Save();
        return;
    }
    const bool loaded = Storage->Load(*this, SavePath).Value().value_or(false);
    const std::string problem = loaded ? m_data->Problem() : "it does not read as AnalyticsData";
    if (problem.empty())
        return;
    // Sent milestones are unknown now; the install, at least, certainly happened before.
    engine::Preferences& prefs = m_preferences ? *m_preferences : engine::Prefs();
    // The raw text has to be copied before Save below writes the fresh record over it.
    prefs.SetString(UNREADABLE_KEY, prefs.GetString(SavePath));
    engine::log::Error(std::string("UAEventsController: the stored \"") + SavePath + "\" cannot be read (" +
                       problem + "); it is kept under \"" + UNREADABLE_KEY + "\" and counting starts afresh");
    // The fresh record brings the count to 1 in Init, which would look like an install without
    // this flag.
    m_recoveredFromUnreadable = true;
    FreshRecord();
    Save();
}

void UAEventsController::Init() {
    if (m_started) {
        engine::log::Warning("UAEventsController: started twice; the second start is ignored");
        return;
    }
    m_started = true;
    LoadOrCreate();
    // The count stops at INT_MAX, where one more would overflow.
    if (m_data->m_sessionsCount < INT_MAX)
        ++m_data->m_sessionsCount;

    if (m_data->m_sessionsCount == 1 && !m_recoveredFromUnreadable) {
        AnalyticsParameters install{
            {"appsflyer_device_id", services::appsflyer::AppsFlyerSdk::Instance().GetAppsFlyerId()}};
        Send("bi_install", &install, AnalyticsType::Default);
        StartReferralReport();
    }
    SendSessionMilestones();
    CheckFirstSessionOfDay();
    CheckDayOneRetention();
    // CheckDayOneRetention saves only when it sends, so this call is what stores the new count,
    // the session mark and the last launch on an ordinary start.
    Save();

    // Create gives null without an engine; retention is then checked at the start only.
    if (!m_pauseWatch.Get())
        m_pauseWatch.Reset(ApplicationPauseWatch::Create("UAEventsController.PauseWatch"));
    if (ApplicationPauseWatch* watch = m_pauseWatch.Get()) {
        m_resumeConnection = watch->Paused.Subscribe([this](bool paused) {
            if (!paused)
                CheckDayOneRetention();
        });
    }
}

// The referral text comes through a subscription that holds this controller, which is why both
// Dispose and the destructor end it. The event goes to the hub directly, and the service is tested
// when the text arrives.
void UAEventsController::StartReferralReport() {
    m_referral.Dispose();
    m_referral = InstallReffererBridge::GetAttributionDetails().Subscribe([this](const std::string& details) {
        Zemra::Core::Analytics::AnalyticsEvent event("bi_install_aso");
        event.AddParameter("appsflyer_device_id",
                           services::appsflyer::AppsFlyerSdk::Instance().GetAppsFlyerId());
        event.AddParameter("store_ad_json", details);
        if (Analytics)
            Analytics->CustomEvent(std::move(event), AnalyticsType::Amplitude, false);
    });
}

// `logged` refers to a field of the record, so moving it marks the milestone as sent. The list
// must be in ascending order, because a smaller number after a larger one would be skipped. With
// milestones 1, 3, 7, 14, logged 1 and measured 8, it sends 3 and then 7 and leaves logged at 7; a
// second call with 8 sends nothing.
void UAEventsController::SendMilestones(const std::vector<int>& milestones, int& logged, int measured,
                                        const char* prefix, const char* suffix) {
    for (int milestone : milestones) {
        if (logged < milestone && measured >= milestone) {
            logged = milestone;
            Send(prefix + std::to_string(milestone) + suffix, nullptr, AnalyticsType::UA);
        }
    }
}

void UAEventsController::SendSessionMilestones() {
    SendMilestones(m_sessionsForLog, m_data->m_loggedSession, m_data->m_sessionsCount, "sessions_start_", "");
}

void UAEventsController::CheckFirstSessionOfDay() {
    // Both days are taken in local time, so starts at 23:50 and 00:10 fall on two days although
    // only twenty minutes apart.
    const CalendarMoment now = CalendarMoment::LocalNow();
    // Only the day of the year counts: the same day a year later is not a new day.
    if (services::ToCivil(m_data->m_lastLaunch.LocalMillis()).dayOfYear ==
        services::ToCivil(now.LocalMillis()).dayOfYear)
        return;
    m_data->m_lastLaunch = now;
    Send("day_1_session", nullptr, AnalyticsType::UA);
}

void UAEventsController::CheckDayOneRetention() {
    if (m_data->m_wasDay1Retention)
        return;
    const int64_t millis = CalendarMoment::UtcNow().utcMillis - m_data->m_firstLaunch.utcMillis;
    // Both divisions round down, also below zero, so a clock set back behind the first launch
    // gives negative hours and the check waits: -1 ms becomes -1 s and then -1 hour. 86,399,999 ms
    // gives 86,399 s and 23 hours, still too early; one millisecond more gives 24.
    const int64_t seconds = millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
    const int64_t hours = seconds >= 0 ? seconds / 3600 : -((-seconds + 3599) / 3600);
    if (hours < 24)
        return;
    m_data->m_wasDay1Retention = true;
    Send("day_1_retention", nullptr, AnalyticsType::UA);
    // Needed here because a resume calls this method outside Init, with no other save to follow.
    Save();
}

void UAEventsController::OnAdWatched() {
    if (m_data->m_watchedAdsCount < INT_MAX)
        ++m_data->m_watchedAdsCount;
    SendMilestones(m_watchAdsForLog, m_data->m_loggedWatchedAds, m_data->m_watchedAdsCount,
                   "ad_performed_inter_", "");
    // Saved after every ad, milestone or not, so that the count towards the next one carries over
    // to later starts.
    Save();
}

void UAEventsController::OnAdClicked() {
    // The window runs from the exact time of the first launch, not from midnight: 7 days end
    // 604,800 seconds later, and that moment is already outside.
    const CalendarMoment windowEnd =
        m_data->m_firstLaunch.PlusSeconds(int64_t{m_logSessionsDays} * kSecondsPerDay);
    if (CalendarMoment::UtcNow().utcMillis < windowEnd.utcMillis)
        Save();
}

void UAEventsController::OnLevelComplete(int levelNumber) {
    // The level number itself is the measure, not a count of completions, so replaying a level at
    // or below the mark sends nothing.
    SendMilestones(m_setsForLog, m_data->m_loggedSet, levelNumber, "level_", "_finished");
    Save();
}

void UAEventsController::Send(const std::string& name, const AnalyticsParameters* parameters,
                              AnalyticsType type) {
    if (!Analytics) {
        engine::log::Error("UAEventsController: no analytics service; \"" + name + "\" is not sent");
        return;
    }
    Analytics->CustomEvent(name, parameters, type, false);
}

void UAEventsController::Save() {
    if (Storage)
        Storage->Save(*this, SavePath);
}

}  // namespace Zemra::Core::Analytics
