/*
 * Writes the level as a whole number and the price in the shortest float form; a label that is not
 * set is skipped.
 */
#include "screens/UpgradeButton.h"

#include <string>

#include "screens/TextFormat.h"

namespace game {

void UpgradeButton::SetLevel(int level) {
    if (engine::ui::Text* text = _level.Get())
        text->SetText(std::to_string(level));
}

void UpgradeButton::SetPrice(float price) {
    if (engine::ui::Text* text = _price.Get())
        text->SetText(ShortestText(price));
}

}  // namespace game
