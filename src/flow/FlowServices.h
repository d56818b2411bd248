#pragma once
// The services the level flow calls on that later subsystems provide: the screen switcher, the game's ad
// front and the game's analytics front. Until a real one is installed, a stand-in logs what it was asked.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "vocabulary/GameEnums.h"

namespace engine {
class RemoteSettings;
}

namespace game {

class IScreenSwitcher {
public:
    virtual ~IScreenSwitcher() = default;
    virtual void GoToScreen(ScreenType screen) = 0;
    virtual ScreenType CurrentScreen() const = 0;
};

class IGameAds {
public:
    using Action = std::function<void()>;
    using ErrorAction = std::function<void(const std::string& code)>;

    virtual ~IGameAds() = default;
    // The ad front's start-up routine.
    virtual void StartInitialization() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    // A rewarded video for `placement`. `onFinishedSuccess` runs once when the player has earned the
    // reward; `onError` gets the error code ("-1": no video ready). Every callback may be empty, and all
    // of them come on a later frame than the call.
    virtual void ShowRewarded(const std::string& placement, Action onClosed, Action onFinished,
                              Action onFinishedSuccess, ErrorAction onError) = 0;
};

using AnalyticsValue = std::variant<int32_t, float, std::string, bool>;
struct AnalyticsParam {
    std::string key;
    AnalyticsValue value;
};

// The bit set of analytics back ends an event goes to.
enum class AnalyticsTargets : int {
    Facebook = 1,
    AppMetrica = 2,
    Firebase = 4,
    Appsflyer = 8,
    Amplitude = 16,
    UA = 12,
    Default = 19,
    All = 31
};

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void SendEvent(const std::string& name, const std::vector<AnalyticsParam>& params,
                           bool useAmplitude, AnalyticsTargets targets, bool trackDefaultParams) = 0;
};

// Where the flow finds them. Set by the game scene's set-up; tests install recording fakes.
struct FlowServices {
    static IScreenSwitcher& Screens();
    static IGameAds& Ads();
    static IGameAnalytics& Analytics();
    // The remote-settings service the remote values read (an empty one until the program sets one).
    static engine::RemoteSettings& Remote();
    static void SetRemote(engine::RemoteSettings* remote);
    static void SetScreens(IScreenSwitcher* screens);
    static void SetAds(IGameAds* ads);
    static void SetAnalytics(IGameAnalytics* analytics);
};

}  // namespace game
