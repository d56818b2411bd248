#include "screens/UpgradeButton.h"

#include <charconv>
#include <string>

#include "screens/TextFormat.h"

namespace game {

namespace {

int ParseWhole(const engine::Handle<engine::ui::Text>& label) {
    const engine::ui::Text* text = label.Get();
    if (!text)
        return 0;
    const std::string& s = text->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() ? value : 0;
}

}  // namespace

int UpgradeButton::Level() const {
    return ParseWhole(_level);
}

float UpgradeButton::Price() const {
    return static_cast<float>(ParseWhole(_price));
}

void UpgradeButton::SetLevel(int level) {
    if (engine::ui::Text* text = _level.Get())
        text->SetText(std::to_string(level));
}

void UpgradeButton::SetPrice(float price) {
    if (engine::ui::Text* text = _price.Get())
        text->SetText(ShortestText(price));
}

}  // namespace game
