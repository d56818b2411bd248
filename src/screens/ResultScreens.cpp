/*
 * Shows the outcome of a level or location and pays its reward once per showing. OnEnable opens a
 * new showing, fills in the counts from the subclass's GetTally and works out the plain and the
 * rewarded sum. The plain button pays the first sum; the reward button asks for an ad, whose
 * callback pays the second. Either payment sets _settled and then raises MoveOnEvent(), so
 * whichever comes first shuts out the other.
 */
#include "screens/ResultScreens.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "flow/FlowServices.h"
#include "flow/LevelController.h"
#include "flow/PlayerController.h"
#include "humans/HumansController.h"
#include "screens/RewardedButton.h"
#include "screens/ScreenAnalytics.h"
#include "screens/TextFormat.h"
#include "vocabulary/FlowEvents.h"
#include "world/buildings/BuildingsController.h"
#include "world/trees/TreesController.h"

namespace game {

// Both win screens move on the same way: the flow loads the (already advanced) current level.
engine::StaticEvent<>& LevelResultScreen::OnNextLevelClicked = FlowEvents::OnNextLevelClicked;
// These are references to the shared flow events, not events of their own: a listener on
// FlowEvents::OnNextLevelClicked hears both win screens.
engine::StaticEvent<>& LocationResultScreen::OnNextLevelClicked = FlowEvents::OnNextLevelClicked;
engine::StaticEvent<>& LevelDefeatScreen::OnRestartClicked = FlowEvents::OnRestartClicked;

namespace {

void SetNumber(engine::ui::Text* label, int value) {
    if (label)
        label->SetText(std::to_string(value));
}

std::vector<AnalyticsParam> PopupParams() {
    return WithLevelParams({{"popup_name", std::string(ResultScreen::POPUP_NAME)}});
}

}  // namespace

// Each subclass names its plain button's field itself. With hasLevel false the _level field is not
// offered to the visitor, and OnEnable skips an empty label.
void ResultScreen::ResultFields(engine::FieldVisitor& f, const char* plainButtonField, bool hasLevel) {
    GUIScreen::Fields(f);
    f.Field(plainButtonField, _plainButton);
    f.Field("_rewardButton", _rewardButton);
    if (hasLevel)
        f.Field("_level", _level);
    f.Field("_humansKilledCount", _humansKilledCount);
    f.Field("_buildingsDestroyedCount", _buildingsDestroyedCount);
    f.Field("_treesDestroyedCount", _treesDestroyedCount);
    f.Field("_moneyAmount", _moneyAmount);
}

engine::ui::Button* ResultScreen::RewardButton() const {
    const RewardedButton* reward = _rewardButton.Get();
    return reward && reward->Object() ? reward->Object()->GetComponent<engine::ui::Button>() : nullptr;
}

void ResultScreen::OnEnable() {
    // The number marks this showing, so that an ad callback begun in an earlier one can be told
    // apart.
    ++_showing;
    _settled = false;
    if (engine::ui::Button* plain = _plainButton.Get())
        _plainClick = plain->OnClick.Subscribe([this] { PlainButton_OnClick(); });
    if (engine::ui::Button* reward = RewardButton())
        _rewardClick = reward->OnClick.Subscribe([this] { RewardButton_OnClick(); });

    const LevelController* level = LevelController::Instance();
    if (engine::ui::Text* label = _level.Get(); label && level)
        label->SetText(FormatText("Level {0}", std::to_string(level->CurrentLevel())));
    const Tally tally = GetTally();
    SetNumber(_humansKilledCount.Get(), tally.humans);
    SetNumber(_buildingsDestroyedCount.Get(), tally.buildings);
    SetNumber(_treesDestroyedCount.Get(), tally.trees);

    const HumansController* humans = HumansController::Instance();
    // Without a humans controller the coefficient is 0; without a player the reward itself is 0.
    const float winCoeff = humans ? humans->GetKilledHumansCoeff() : 0.0f;
    const PlayerController* player = PlayerController::Instance();
    _earnedMoney = player ? player->GetLevelRewardMoney(winCoeff) : 0;
    RewardedButton* reward = _rewardButton.Get();
    // SetMoneyValue returns the sum to pay after an ad, kept here for OnRewarded; without a reward
    // button it equals the plain sum.
    _rewardedMoney = reward ? reward->SetMoneyValue(_earnedMoney) : _earnedMoney;
    SetNumber(_moneyAmount.Get(), _earnedMoney);

    SendScreenEvent(OutcomeEvent(),
                    WithLevelParams({{"coins_earned", _earnedMoney}, {"attempts_count", int32_t{1}}}));
    SendScreenEvent("offer_show_popup", PopupParams());
}

void ResultScreen::OnDisable() {
    _plainClick.Disconnect();
    _rewardClick.Disconnect();
}

void ResultScreen::PlainButton_OnClick() {
    if (_settled)
        return;
    // Set before the payment and the event, so a second press, or one arriving while listeners
    // run, finds the offer closed.
    _settled = true;
    if (PlayerController* player = PlayerController::Instance())
        player->IncreaseMoney(static_cast<float>(_earnedMoney));
    SendScreenEvent("offer_skip_popup", PopupParams());
    MoveOnEvent().Raise();
}

void ResultScreen::RewardButton_OnClick() {
    if (_settled)
        return;
    // The callback can come after the screen is gone, so it holds a handle and the showing's
    // number instead of a bare pointer. _settled stays false while the ad is pending: the plain
    // button still works, and if it is used the later reward is dropped.
    engine::Handle<ResultScreen> self(this);
    const uint64_t showing = _showing;
    FlowServices::Ads().ShowRewarded(
        POPUP_NAME, nullptr, nullptr,
        [self, showing] {
            if (ResultScreen* screen = self.Get())
                screen->OnRewarded(showing);
        },
        nullptr);
    SendScreenEvent("offer_accept_popup", PopupParams());
}

void ResultScreen::OnRewarded(uint64_t showing) {
    // Another showing, or this one left or already paid: the reward stood for an offer that is gone.
    if (showing != _showing || _settled || !IsActiveAndEnabled())
        return;
    _settled = true;
    if (PlayerController* player = PlayerController::Instance())
        player->IncreaseMoney(static_cast<float>(_rewardedMoney));
    MoveOnEvent().Raise();
}

// Takes the counts kept for this level; without a level controller the tally keeps its defaults.
ResultScreen::Tally LevelResultScreen::GetTally() const {
    const LevelController* level = LevelController::Instance();
    if (!level)
        return {};
    return {level->LevelHumanKilledCount(), level->LevelBuildingsDestroyedCount(),
            level->LevelTreesDestroyedCount()};
}

// The same three counts, summed up by the controller for the location instead of the level.
ResultScreen::Tally LocationResultScreen::GetTally() const {
    const LevelController* level = LevelController::Instance();
    if (!level)
        return {};
    return {level->LocationHumanKilledCount(), level->LocationBuildingsDestroyedCount(),
            level->LocationTreesDestroyedCount()};
}

// A defeat reads the humans, buildings and trees controllers directly instead of LevelController.
// Each is checked on its own, so a missing one leaves just its own count at the default.
ResultScreen::Tally LevelDefeatScreen::GetTally() const {
    Tally tally;
    if (const HumansController* humans = HumansController::Instance())
        tally.humans = humans->GetKilledHumansCount();
    if (const BuildingsController* buildings = BuildingsController::Instance())
        tally.buildings = buildings->GetBuildingsDestroyedCount();
    if (const TreesController* trees = TreesController::Instance())
        tally.trees = trees->GetTreesDestroyedCount();
    return tally;
}

}  // namespace game
