/*
 * What a row shows follows from its upgrade controller's price and level, the player's money and
 * the offer state. OnEnable copies the used-offer flag from RewardOfferController, connects the
 * clicks and draws the rows; OnDisable writes the flag back. A buy goes through TryUpgrade, a
 * rewarded upgrade waits for the ad's callback, and both then run RefreshAvailability to decide
 * all rows again.
 */
#include "screens/UpgradeButtonsController.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "flow/FlowServices.h"
#include "flow/PlayerController.h"
#include "screens/RewardOfferController.h"
#include "screens/ScreenAnalytics.h"
#include "screens/UpgradeButton.h"
#include "titan/upgrades/TitanUpgradesController.h"
#include "titan/upgrades/UpgradeControllers.h"

namespace game {

namespace {

// RowOf uses the enum value as an array index, so a new upgrade needs an entry here, a larger
// UPGRADE_COUNT, its fields in Fields, and its cases in ItemName and Placement.
constexpr UpgradeButtonsController::Upgrade kUpgrades[] = {UpgradeButtonsController::Upgrade::Health,
                                                           UpgradeButtonsController::Upgrade::Damage,
                                                           UpgradeButtonsController::Upgrade::CritHitChance};

// Finds the labels on the same object as the button or image. An empty handle, or an element
// without an object, gives null, which WriteLabels accepts.
template <typename T>
UpgradeButton* LabelsOn(const engine::Handle<T>& element) {
    const T* e = element.Get();
    return e && e->Object() ? e->Object()->template GetComponent<UpgradeButton>() : nullptr;
}

// Without a player the money is 0, which RefreshAvailability does not accept as payment even for a
// price of 0.
float Money() {
    const PlayerController* player = PlayerController::Instance();
    return player ? player->Money() : 0.0f;
}

}  // namespace

void UpgradeButtonsController::Fields(engine::FieldVisitor& f) {
    Row& health = RowOf(Upgrade::Health);
    Row& damage = RowOf(Upgrade::Damage);
    Row& crit = RowOf(Upgrade::CritHitChance);
    f.Field("_increaseHealthButton", health.buy);
    f.Field("_disabledIncreaseHealthButton", health.disabled);
    f.Field("_rewardIncreaseHealthButton", health.reward);
    f.Field("_increaseDamageButton", damage.buy);
    f.Field("_disabledIncreaseDamageButton", damage.disabled);
    f.Field("_rewardIncreaseDamageButton", damage.reward);
    f.Field("_increaseCritHitChanceButton", crit.buy);
    f.Field("_disabledIncreaseCritHitChanceButton", crit.disabled);
    f.Field("_rewardIncreaseCritHitChanceButton", crit.reward);
}

std::string_view UpgradeButtonsController::ItemName(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::Health:
            return "lifes";
        case Upgrade::Damage:
            return "strength";
        case Upgrade::CritHitChance:
            return "crit";
    }
    return "";
}

std::string_view UpgradeButtonsController::Placement(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::Health:
            return "lifes_upgrade";
        case Upgrade::Damage:
            return "strength_upgrade";
        case Upgrade::CritHitChance:
            return "crit_upgrade";
    }
    return "";
}

engine::ui::Button* UpgradeButtonsController::BuyButton(Upgrade upgrade) const {
    return RowOf(upgrade).buy.Get();
}
engine::ui::Image* UpgradeButtonsController::DisabledImage(Upgrade upgrade) const {
    return RowOf(upgrade).disabled.Get();
}
engine::ui::Button* UpgradeButtonsController::RewardButton(Upgrade upgrade) const {
    return RowOf(upgrade).reward.Get();
}

// Looked up again on each call through the class name stored with the buy button's labels. The
// whole row depends on it: without a controller the buy button is disabled, the grey image shows
// and no video is offered.
IUpgradeController* UpgradeButtonsController::Controller(Upgrade upgrade) const {
    const UpgradeButton* labels = LabelsOn(RowOf(upgrade).buy);
    TitanUpgradesController* registry = TitanUpgradesController::Instance();
    return labels && registry ? registry->GetControllerByTypeName(labels->ControllerType()) : nullptr;
}

void UpgradeButtonsController::OnEnable() {
    const RewardOfferController* offers = RewardOfferController::Instance();
    // The shop works on its own copy of the flag while it is open, so OnDisable has to hand it
    // back for the next visit.
    _disableReward = offers ? offers->IsUpgradeRewardApplied() : false;
    for (Upgrade upgrade : kUpgrades) {
        Row& row = RowOf(upgrade);
        if (engine::ui::Button* buy = row.buy.Get())
            row.buyClick = buy->OnClick.Subscribe([this, upgrade] { Buy(upgrade); });
        if (engine::ui::Button* reward = row.reward.Get())
            row.rewardClick = reward->OnClick.Subscribe([this, upgrade] { ShowRewardedUpgrade(upgrade); });
    }
    // RefreshAvailability does not touch the buy buttons' own labels, so they are written here and
    // again after each upgrade.
    for (Upgrade upgrade : kUpgrades)
        WriteBuyLabels(upgrade);
    RefreshAvailability();
}

void UpgradeButtonsController::OnDisable() {
    if (RewardOfferController* offers = RewardOfferController::Instance())
        offers->SetIsUpgradeRewardApplied(_disableReward);
    for (Row& row : _rows) {
        row.buyClick.Disconnect();
        row.rewardClick.Disconnect();
    }
}

void UpgradeButtonsController::WriteBuyLabels(Upgrade upgrade) {
    if (const IUpgradeController* controller = Controller(upgrade))
        WriteLabels(LabelsOn(RowOf(upgrade).buy), *controller, true);
}

void UpgradeButtonsController::WriteLabels(UpgradeButton* labels, const IUpgradeController& controller,
                                           bool price) {
    if (!labels)
        return;
    if (price)
        labels->SetPrice(controller.GetPrice());
    labels->SetLevel(controller.CurrentLevel());
}

// Reads money, prices and the offer state afresh. Nothing in this class listens for changes to
// them, so it has to be called after any of them moves.
void UpgradeButtonsController::RefreshAvailability() {
    const float money = Money();
    const RewardOfferController* offers = RewardOfferController::Instance();
    const bool levelCompleted = offers && offers->IsLevelCompleted();
    for (Upgrade upgrade : kUpgrades) {
        const IUpgradeController* controller = Controller(upgrade);
        const float price = controller ? controller->GetPrice() : 0.0f;
        // Right after a win, 50 coins against a price of 80 make an offer: the video button
        // appears and the buy button stays usable. Once the offers have ended, the same row turns
        // grey. With 80 coins there is no offer, but 80 >= 80 keeps the row usable.
        const bool offer = controller && !_disableReward && price > money && levelCompleted;
        const bool usable = controller && (offer || (money > 0 && money >= price));
        const Row& row = RowOf(upgrade);
        if (engine::ui::Button* buy = row.buy.Get())
            buy->SetInteractable(usable);
        if (engine::ui::Image* disabled = row.disabled.Get(); disabled && disabled->Object())
            disabled->Object()->SetActive(!usable);
        if (engine::ui::Button* reward = row.reward.Get(); reward && reward->Object())
            reward->Object()->SetActive(offer);
        if (controller) {
            WriteLabels(LabelsOn(row.disabled), *controller, true);
            // The video button gets only the level, since its upgrade takes no coins.
            WriteLabels(LabelsOn(row.reward), *controller, false);
        }
    }
}

void UpgradeButtonsController::Buy(Upgrade upgrade) {
    if (IUpgradeController* controller = Controller(upgrade)) {
        // From the controller, not parsed back from the labels, which may show a rounded price.
        const float price = controller->GetPrice();
        // Read before TryUpgrade, like the price, so the event reports the state the upgrade
        // started from.
        const int level = controller->CurrentLevel();
        if (controller->TryUpgrade()) {
            WriteBuyLabels(upgrade);
            SendScreenEvent("game_upgrade_item",
                            WithLevelParams({{"item_name", std::string(ItemName(upgrade))},
                                             {"upgrade_level", static_cast<int32_t>(level)},
                                             {"is_rewarded", false},
                                             {"coins_minus", price}}));
        }
    }
    // Outside the success branch on purpose of the rule that a press ends the offers: a buy that
    // TryUpgrade refuses counts too, though it sends no event. It must come before the refresh,
    // which reads it.
    _disableReward = true;
    RefreshAvailability();
}

// The press itself changes neither the level nor the flag; both wait for the reward callback. The
// callback may come after the shop is gone, so it holds a handle and then does nothing.
void UpgradeButtonsController::ShowRewardedUpgrade(Upgrade upgrade) {
    engine::Handle<UpgradeButtonsController> self(this);
    FlowServices::Ads().ShowRewarded(
        std::string(Placement(upgrade)), nullptr, nullptr,
        [self, upgrade] {
            if (UpgradeButtonsController* shop = self.Get())
                shop->RewardedUpgrade(upgrade);
        },
        nullptr);
}

void UpgradeButtonsController::RewardedUpgrade(Upgrade upgrade) {
    if (IUpgradeController* controller = Controller(upgrade)) {
        // Taken before the upgrade, so rewarded and paid events report the level in the same way.
        const int level = controller->CurrentLevel();
        controller->UpgradeWithoutMoney();
        WriteBuyLabels(upgrade);
        SendScreenEvent("game_upgrade_item", WithLevelParams({{"item_name", std::string(ItemName(upgrade))},
                                                              {"upgrade_level", static_cast<int32_t>(level)},
                                                              {"is_rewarded", true},
                                                              {"coins_minus", int32_t{0}}}));
    }
    _disableReward = true;
    // A reward that arrives after the shop was left still ends the offers it stood for.
    if (!IsActiveAndEnabled()) {
        // OnDisable has already handed back the earlier flag by this point, so the new one goes
        // straight to RewardOfferController; otherwise the next OnEnable would read the offers as
        // still open.
        if (RewardOfferController* offers = RewardOfferController::Instance())
            offers->SetIsUpgradeRewardApplied(true);
    }
    RefreshAvailability();
}

}  // namespace game
