#pragma once
// The game scene's real screens (the "Screens" canvas of assets/scenes/Game.json with its templates) over
// the game scene's own controllers (wallet, levels, upgrades, haptics; not the ones that start the flow),
// a bare Titan and a level's game controller, with stand-ins for the ads (rewarded videos settled by the
// test) and the analytics (every event with its parameters).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "flow/FlowFixture.h"
#include "flow/FlowServices.h"

namespace game {
class GUIManager;
class GameController;
class TitanController;
}  // namespace game

namespace screens_testing {

struct FakeAds final : game::IGameAds {
    struct Request {
        std::string placement;
        Action onFinishedSuccess;
        ErrorAction onError;
    };
    std::vector<Request> rewarded;
    std::vector<std::string> interstitials;

    void StartInitialization() override {}
    void ShowInterstitial(const std::string& placement) override { interstitials.push_back(placement); }
    void ShowRewarded(const std::string& placement, Action, Action, Action onFinishedSuccess,
                      ErrorAction onError) override {
        rewarded.push_back({placement, std::move(onFinishedSuccess), std::move(onError)});
    }
    // The player watched request `i` to its end, or it failed.
    void Grant(size_t i);
    void Fail(size_t i);
};

struct FakeAnalytics final : game::IGameAnalytics {
    struct Sent {
        std::string name;
        std::vector<game::AnalyticsParam> params;
    };
    std::vector<Sent> events;

    void Initialize() override {}
    void SendEvent(const std::string& name, const std::vector<game::AnalyticsParam>& params, bool,
                   game::AnalyticsTargets, bool) override {
        events.push_back({name, params});
    }
    size_t Count(const std::string& name) const;
    // The last event of that name (fails the test when there is none).
    const Sent& Last(const std::string& name) const;
};

// The value of `key` in an event, or nullptr.
const game::AnalyticsValue* Param(const FakeAnalytics::Sent& event, const std::string& key);

class ScreensTest : public flow_testing::FlowTest {
protected:
    ScreensTest();
    void TearDown() override;

    struct Game {
        float coins = 0;
        bool soundOn = true;
        bool hapticOn = true;
        int startLevel = 0;  // 0: where the saves are
        // A level's population controller without a spawn: every human of the level counts as killed.
        bool humans = false;
        // The game scene's splash canvas too.
        bool splash = false;
    };
    // Builds the scene; the coins and the sound and vibration flags go into the wallet's save first.
    void BuildGame(const Game& game);
    void BuildGame() { BuildGame(Game{}); }

    game::GUIManager& Screens();
    template <typename T>
    T& Screen() {
        return *Find<T>();
    }
    template <typename T>
    T* Find() const {
        for (T* c : root_->GetComponentsInChildren<T>(true))
            return c;
        return nullptr;
    }
    // The first shown object of that name below the screens, else the first hidden one.
    engine::SceneObject* Named(const std::string& name) const;
    engine::ui::Button& ButtonNamed(const std::string& name) const;
    // A tap at the centre of the named element, through the hit-test, and a frame to deliver it.
    void TapNamed(const std::string& name);
    bool Shown(const std::string& name) const;
    std::string TextOf(const std::string& path) const;

    std::unique_ptr<engine::AssetLibrary> library;
    FakeAds ads;
    FakeAnalytics analytics;
    game::TitanController* titan = nullptr;
    game::GameController* level = nullptr;

private:
    engine::SceneObject* root_ = nullptr;
};

}  // namespace screens_testing
