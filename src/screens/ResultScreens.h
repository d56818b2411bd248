#pragma once
// The three result screens share one design: the level's tally, the coins earned, a plain button that
// pays them and moves on, and a rewarded-video button that pays a multiplied amount instead and moves on.
// A showing pays once: whichever of the plain click and the video's reward comes first settles it; a
// reward that comes after that, or after the screen was left, pays nothing and moves nowhere.
//
//                    plain button        moves on with            tally
//   level won        _nextLevelButton    OnNextLevelClicked       the finished level's counts
//   location won     _nextLevelButton    OnNextLevelClicked       the location's counts (no level label)
//   defeat           _restartButton      OnRestartClicked         the level's live counts

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "screens/GUIScreen.h"

namespace game {

class RewardedButton;

class ResultScreen : public GUIScreen {
    TITAN_INTERFACE(ResultScreen)
public:
    static constexpr const char* POPUP_NAME = "result_screen_multi_coins";

    struct Tally {
        int humans = 0;
        int buildings = 0;
        int trees = 0;
    };

    std::string_view ClassName() const override { return kClassName; }

    int EarnedMoney() const { return _earnedMoney; }
    int RewardedMoney() const { return _rewardedMoney; }
    // This showing has paid.
    bool Settled() const { return _settled; }
    engine::ui::Button* PlainButton() const { return _plainButton.Get(); }
    // The button on the rewarded button's object.
    engine::ui::Button* RewardButton() const;
    engine::ui::Text* MoneyAmount() const { return _moneyAmount.Get(); }
    engine::ui::Text* LevelLabel() const { return _level.Get(); }
    engine::ui::Text* HumansKilledCount() const { return _humansKilledCount.Get(); }
    engine::ui::Text* BuildingsDestroyedCount() const { return _buildingsDestroyedCount.Get(); }
    engine::ui::Text* TreesDestroyedCount() const { return _treesDestroyedCount.Get(); }

protected:
    // The common fields under the screen's own name for its plain button; `hasLevel` adds `_level`.
    void ResultFields(engine::FieldVisitor& f, const char* plainButtonField, bool hasLevel);
    virtual Tally GetTally() const = 0;
    virtual const char* OutcomeEvent() const = 0;
    virtual engine::StaticEvent<>& MoveOnEvent() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlainButton_OnClick();
    void RewardButton_OnClick();
    void OnRewarded(uint64_t showing);

    engine::Handle<engine::ui::Button> _plainButton;
    engine::Handle<RewardedButton> _rewardButton;
    engine::Handle<engine::ui::Text> _level;
    engine::Handle<engine::ui::Text> _humansKilledCount;
    engine::Handle<engine::ui::Text> _buildingsDestroyedCount;
    engine::Handle<engine::ui::Text> _treesDestroyedCount;
    engine::Handle<engine::ui::Text> _moneyAmount;
    int32_t _earnedMoney = 0;
    int32_t _rewardedMoney = 0;
    bool _settled = false;
    uint64_t _showing = 0;
    engine::ScopedConnection _plainClick;
    engine::ScopedConnection _rewardClick;
};

class LevelResultScreen : public ResultScreen {
    TITAN_CLASS(LevelResultScreen)
public:
    static engine::StaticEvent<>& OnNextLevelClicked;
    void Fields(engine::FieldVisitor& f) override { ResultFields(f, "_nextLevelButton", true); }

protected:
    Tally GetTally() const override;
    const char* OutcomeEvent() const override { return "game_complete_level"; }
    engine::StaticEvent<>& MoveOnEvent() const override { return OnNextLevelClicked; }
};

class LocationResultScreen : public ResultScreen {
    TITAN_CLASS(LocationResultScreen)
public:
    static engine::StaticEvent<>& OnNextLevelClicked;
    void Fields(engine::FieldVisitor& f) override { ResultFields(f, "_nextLevelButton", false); }

protected:
    Tally GetTally() const override;
    const char* OutcomeEvent() const override { return "game_complete_level"; }
    engine::StaticEvent<>& MoveOnEvent() const override { return OnNextLevelClicked; }
};

class LevelDefeatScreen : public ResultScreen {
    TITAN_CLASS(LevelDefeatScreen)
public:
    static engine::StaticEvent<>& OnRestartClicked;
    void Fields(engine::FieldVisitor& f) override { ResultFields(f, "_restartButton", true); }

protected:
    Tally GetTally() const override;
    const char* OutcomeEvent() const override { return "game_fail_level"; }
    engine::StaticEvent<>& MoveOnEvent() const override { return OnRestartClicked; }
};

}  // namespace game
