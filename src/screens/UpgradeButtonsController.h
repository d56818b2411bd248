#pragma once
// The upgrade shop on the main screen: one row per upgrade (health, damage, critical-hit chance), each
// with a buy button, a greyed image over it while it cannot be used, and a rewarded-video button that is
// offered right after a won level for an upgrade the player cannot afford. One press of any shop button
// ends the offers until the next win (the flag lives in RewardOfferController across visits).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

class IUpgradeController;
class UpgradeButton;

class UpgradeButtonsController : public engine::Behaviour {
    TITAN_CLASS(UpgradeButtonsController)
public:
    enum class Upgrade { Health = 0, Damage = 1, CritHitChance = 2 };
    static constexpr int UPGRADE_COUNT = 3;

    void Fields(engine::FieldVisitor& f) override;

    // The analytics name and the rewarded placement of each upgrade.
    static std::string_view ItemName(Upgrade upgrade);
    static std::string_view Placement(Upgrade upgrade);

    engine::ui::Button* BuyButton(Upgrade upgrade) const;
    engine::ui::Image* DisabledImage(Upgrade upgrade) const;
    engine::ui::Button* RewardButton(Upgrade upgrade) const;
    // The upgrade sold on that row, looked up by the buy button's controller type (null without one).
    IUpgradeController* Controller(Upgrade upgrade) const;
    bool DisableReward() const { return _disableReward; }
    void RefreshAvailability();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Row {
        engine::Handle<engine::ui::Button> buy;
        engine::Handle<engine::ui::Image> disabled;
        engine::Handle<engine::ui::Button> reward;
        engine::ScopedConnection buyClick;
        engine::ScopedConnection rewardClick;
    };

    void Buy(Upgrade upgrade);
    void ShowRewardedUpgrade(Upgrade upgrade);
    void RewardedUpgrade(Upgrade upgrade);
    void WriteBuyLabels(Upgrade upgrade);
    // The level, and the price when asked, of one row's button.
    static void WriteLabels(UpgradeButton* labels, const IUpgradeController& controller, bool price);
    const Row& RowOf(Upgrade upgrade) const { return _rows[static_cast<int>(upgrade)]; }
    Row& RowOf(Upgrade upgrade) { return _rows[static_cast<int>(upgrade)]; }

    Row _rows[UPGRADE_COUNT];
    bool _disableReward = false;
};

}  // namespace game
