#pragma once
// What the player sees of the stand-in's ads, as the real SDK draws its own: a full-screen interstitial
// or rewarded ad over the game (an "advertisement" card with a product picture, a countdown and a close
// button; the rewarded one counts down to its reward) and a banner strip at the top or bottom. It is a
// UI layer of its own above every other (sorting order 1000) and exists in headless runs too, so taps,
// presses by name and the automatic viewer work the same everywhere.
//
// Object names a tap script can press: "MoPubAdClose" (the close button), "MoPubAdAction" (the ad's own
// button, a click), "MoPubBanner" (the banner, a click).

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "services/mopub/IMoPubSdk.h"
#include "services/mopub/MoPubScript.h"

namespace engine {
class SceneObject;
}

namespace services::mopub {

enum class AdFormat { Interstitial, Rewarded };

struct FullScreenAd {
    AdFormat format = AdFormat::Interstitial;
    // Rewarded: the video's length, until the reward is earned. Interstitial: until it may be closed.
    double durationSeconds = 3;
    // Who ends the ad (never Auto here).
    AdViewer viewer = AdViewer::Watch;
    double closeEarlyAfterSeconds = 1;
    // The ad was closed; `watched` when it ran to its end first.
    std::function<void(bool watched)> onClosed;
    std::function<void()> onClicked;
};

// The component on a full-screen ad: counts down, shows the close button, plays the scripted viewer.
class MoPubFullScreenAdView : public engine::Behaviour {
    TITAN_CLASS(MoPubFullScreenAdView)
public:
    void Build(FullScreenAd ad);
    // The close button, as a tap on it does; false while it is not there yet.
    bool Close();
    bool Watched() const { return m_watched; }

protected:
    void OnUpdate() override;

private:
    void BuildInterstitialCard(engine::SceneObject* card);
    void BuildRewardedCard(engine::SceneObject* card);
    void Refresh();
    void FitCard();
    double Elapsed() const;

    FullScreenAd m_ad;
    double m_startTime = 0;
    bool m_watched = false;
    bool m_closed = false;
    engine::Handle<engine::SceneObject> m_card;
    engine::Handle<engine::SceneObject> m_closeButton;
    engine::Handle<engine::ui::Text> m_countdown;
    engine::Handle<engine::SceneObject> m_progress;
    std::vector<engine::ScopedConnection> m_clicks;
};

class MoPubAdView {
public:
    MoPubAdView() = default;
    ~MoPubAdView();
    MoPubAdView(const MoPubAdView&) = delete;
    MoPubAdView& operator=(const MoPubAdView&) = delete;

    // Replaces a full-screen ad still showing (without its close callback).
    void ShowFullScreen(FullScreenAd ad);
    bool IsShowingFullScreen() const { return static_cast<bool>(m_fullScreen); }
    MoPubFullScreenAdView* FullScreen() const { return m_fullScreen.Get(); }

    void ShowBanner(AdPosition position, std::function<void()> onClicked);
    void HideBanner();
    bool IsBannerShown() const { return static_cast<bool>(m_banner); }

private:
    engine::SceneObject* Root();
    engine::SceneObject* Layer(const char* name);

    engine::Handle<engine::SceneObject> m_root;
    engine::Handle<MoPubFullScreenAdView> m_fullScreen;
    engine::Handle<engine::SceneObject> m_banner;
    AdPosition m_bannerPosition = AdPosition::BottomCenter;
    engine::ScopedConnection m_bannerClick;
};

}  // namespace services::mopub
