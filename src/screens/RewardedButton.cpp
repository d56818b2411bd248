/*
 * Multiplies in float and cuts toward zero before the minimum is applied: with the default fields
 * 7 coins give 14, while 3 give 6, which is raised to 10.
 */
#include "screens/RewardedButton.h"

#include <string>

namespace game {

int RewardedButton::SetMoneyValue(int money) {
    int value = static_cast<int>(_multiplyCoeff * static_cast<float>(money));
    if (value < _minMoney)
        value = _minMoney;
    if (engine::ui::Text* label = _money.Get())
        label->SetText(std::to_string(value));
    return value;
}

}  // namespace game
