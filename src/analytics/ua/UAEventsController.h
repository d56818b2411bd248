#pragma once
// The user-acquisition milestones that attribution and ad buying depend on, each sent once ever and
// remembered in the "AnalyticsData" record of the JSON store:
//   "bi_install" (Default) and "bi_install_aso" (Amplitude, with the store's referral text unchanged) on
//   the first start; "sessions_start_{n}" at starts 1, 3, 5, 10; "day_1_session" on the first start of a
//   calendar day; "day_1_retention" once 24 hours after the first launch (checked at start and on every
//   resume); "ad_performed_inter_{n}" after 10, 30, 50, 100 watched ads; "level_{n}_finished" at levels
//   1, 3, 7, 14, 30, 60 (all UA-routed, without default parameters).
// It also supplies the default parameter "session_id" (the number of starts) to every event that asks
// for default parameters.
//
// Made and initialised by the container (ZemraAdsInstaller), started by UAEventsWaiter at start-up.
// A stored record that cannot be read is kept under "AnalyticsData.unreadable" and counting starts afresh
// from now, without sending the install events again.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analytics/hub/IAnalytics.h"
#include "analytics/ua/AnalyticsData.h"
#include "analytics/ua/ILevelCompleteListener.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"
#include "framework/core/storage/IStorage.h"

namespace Zemra::Core::Ads {
class IAdsEvents;
}

namespace engine {
class Preferences;
}

namespace Zemra::Core::Analytics {

class ApplicationPauseWatch;

class UAEventsController : public Zemra::Core::IPersistence,
                           public engine::di::IInitializable,
                           public engine::di::IDisposable,
                           public Zemra::Core::Analytics::ILevelCompleteListener {
public:
    static constexpr const char* SavePath = "AnalyticsData";
    static constexpr const char* UNREADABLE_KEY = "AnalyticsData.unreadable";

    UAEventsController();
    ~UAEventsController() override;

    // IAnalytics and IStorage from the container; the ad notifications when the ad module binds them.
    void Inject(engine::di::Container& container);

    // Subscribes to the ad notifications and adds the "session_id" filler.
    void Initialize() override;
    // Removes both again.
    void Dispose() override;
    // The start: load or create the record, count the start, send what is due, watch for resumes.
    void Init();

    void OnLevelComplete(int levelNumber) override;
    Zemra::Core::Analytics::AnalyticsParameters SetAnalitycsParams(
        Zemra::Core::Analytics::AnalyticsParameters parameters);

    // The persistence contract of the JSON store.
    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool justCreate) override { m_justCreate = justCreate; }
    std::shared_ptr<Zemra::Core::PersistentData> Persistence() const override { return m_data; }
    void SetPersistence(std::shared_ptr<Zemra::Core::PersistentData> persistence) override;
    AnalyticsData& Data() { return *m_data; }

    // Who is told (tests set them without a container; null ads leave the watched-ad milestones still).
    std::shared_ptr<Zemra::Core::Ads::IAdsEvents> m_ads;
    std::shared_ptr<Zemra::Core::IStorage> Storage;
    std::shared_ptr<Zemra::Core::Analytics::IAnalytics> Analytics;
    // Where an unreadable record is kept (null: the process-wide preference store the JSON store uses).
    engine::Preferences* m_preferences = nullptr;

    int m_logSessionsDays = 7;
    std::vector<int> m_sessionsForLog{1, 3, 5, 10};
    std::vector<int> m_setsForLog{1, 3, 7, 14, 30, 60};
    std::vector<int> m_watchAdsForLog{10, 30, 50, 100};

private:
    void LoadOrCreate();
    void StartReferralReport();
    void SendSessionMilestones();
    void CheckFirstSessionOfDay();
    void CheckDayOneRetention();
    void OnAdWatched();
    void OnAdClicked();
    // For each milestone n in order: when `logged` < n <= `measured`, logged = n and the event for n.
    void SendMilestones(const std::vector<int>& milestones, int& logged, int measured, const char* prefix,
                        const char* suffix);
    void Send(const std::string& name, const Zemra::Core::Analytics::AnalyticsParameters* parameters,
              Zemra::Core::Analytics::AnalyticsType type);
    void Save();
    void FreshRecord();

    std::shared_ptr<AnalyticsData> m_data;
    bool m_justCreate = false;
    bool m_started = false;
    bool m_recoveredFromUnreadable = false;
    Zemra::Core::Analytics::ParametersFillerList::FillerId m_fillerId = 0;
    std::vector<engine::ScopedConnection> m_adConnections;
    engine::ScopedConnection m_resumeConnection;
    engine::Handle<ApplicationPauseWatch> m_pauseWatch;
    engine::Disposable m_referral;
};

}  // namespace Zemra::Core::Analytics
