#pragma once
// The game's front to analytics: gameplay and screens call SendEvent (through FlowServices::Analytics(),
// which this component becomes when it is made), it logs the event when logging is on and hands it to
// the framework hub. Events sent before Initialize (which fetches the hub from MIServiceLocator) wait and
// go out in order when it runs. It also keeps the game's ad counters and day-retention events, and the
// user-property calls, which only log.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/game/AmplitudeController.h"
#include "analytics/hub/IAnalytics.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "flow/FlowServices.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class GameAnalyticsController : public SceneSingleton<GameAnalyticsController>, public IGameAnalytics {
    TITAN_CLASS(GameAnalyticsController)
public:
    using AnalyticsParameters = Zemra::Core::Analytics::AnalyticsParameters;
    using AnalyticsType = Zemra::Core::Analytics::AnalyticsType;

    // Events kept while there is no hub yet; past this the oldest is dropped (logged).
    static constexpr size_t MAX_EVENTS_BEFORE_INITIALIZE = 1000;
    // RewardedFailedType values of the ad front's failure events.
    static constexpr int32_t FAILED_NO_INTERNET = 1;
    static constexpr int32_t FAILED_NO_VIDEO_AVAILABLE = 2;

    void Fields(engine::FieldVisitor& f) override;

    // Fetches the hub and sends what waited. Once; a second call only logs a warning.
    void Initialize() override;
    bool IsInitialized() const { return _initialized; }

    // The flow's form: an empty list counts as no parameters.
    void SendEvent(const std::string& key, const std::vector<AnalyticsParam>& parameters, bool useAmplitude,
                   AnalyticsTargets targets, bool trackDefaultParams) override;
    // Without parameters (null) the event goes out with routing Default and the default parameters,
    // whatever was asked. `useAmplitude` is not used.
    void SendEvent(const std::string& key, const AnalyticsParameters* parameters, bool useAmplitude = false,
                   AnalyticsType analyticsType = AnalyticsType::Default, bool trackDefaultParams = true);
    void SendAppsflyerEvent(const std::string&, const AnalyticsParameters*) {}
    void SendFirebaseEvent(const std::string&, const AnalyticsParameters*) {}
    void LogRevenue(const std::string&, double) {}

    // Logged when an Amplitude controller is assigned and logging is on; nothing is sent.
    void SetUserProperty(const std::string& key, double value);
    void SetUserProperty(const std::string& key, int32_t value);
    void SetUserProperty(const std::string& key, const std::string& value);

    // Handlers of the ad front's events (not attached to them by this component).
    void AdvertisingManager_OnRewardedPrepared(float latency) { _latencyRewarded = latency; }
    void AdvertisingManager_OnInterstitialPrepared(float latency) { _latencyInterstitial = latency; }
    void AdvertisingManager_OnInterstitialFailed(const std::string& placement, int32_t failedType);
    void AdvertisingManager_OnShowInterstitial(const std::string& placement);
    void AdvertisingManager_OnRewardedShowFailed(const std::string& placement, int32_t failedType);
    void AdvertisingManager_OnShowRewarded(const std::string& placement);
    void OnGroupRecieved(const std::string& group);

    // The day count since the first run, at today's noon, sent when it grew ("Retentionsd_{d}_day").
    void CheckRetention();

    void SetLogEvents(bool logEvents) { _logEvents = logEvents; }
    void SetAmplitude(AmplitudeController* amplitude) { _amplitude.Reset(amplitude); }
    size_t WaitingEvents() const { return _waiting.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct Waiting {
        std::string key;
        std::optional<AnalyticsParameters> parameters;
        AnalyticsType type;
        bool trackDefaultParams;
    };
    engine::Routine RetentionRoutine();
    void Deliver(const Waiting& event);
    // "Interstitial_show" or "Video_show" with the kind's counters, which it moves on and clears.
    void SendShow(const char* key, const char* userProperty, const std::string& placement, float latency,
                  bool interstitial);
    void LogUserProperty(const std::string& key, const std::string& text);

    engine::Handle<AmplitudeController> _amplitude;
    bool _logEvents = true;
    float _latencyRewarded = 0;
    std::shared_ptr<Zemra::Core::Analytics::IAnalytics> _analytics;
    float _latencyInterstitial = 0;
    bool _initialized = false;
    std::deque<Waiting> _waiting;
};

}  // namespace game
