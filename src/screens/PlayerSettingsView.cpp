/*
 * Runs the coin label towards the latest total. SetMoneyValue sets the start, the target and a
 * fresh clock, and OnUpdate moves the shown value until it equals the target.
 */
#include "screens/PlayerSettingsView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/fx/Audio.h"
#include "flow/PlayerController.h"
#include "screens/TextFormat.h"

namespace game {

void PlayerSettingsView::OnEnable() {
    _moneyChanged =
        PlayerController::OnMoneyIncomeChanged.Subscribe([this](float total) { SetMoneyValue(total); });
    if (!_hasTotal) {
        if (const PlayerController* player = PlayerController::Instance()) {
            _hasTotal = true;
            _total = _shown = player->Money();
        }
    }
    // Hidden, it counted nothing: it shows where it would have ended.
    _shown = _total;
    if (_hasTotal)
        Show(_total);
}

void PlayerSettingsView::OnDisable() {
    _moneyChanged.Disconnect();
}

void PlayerSettingsView::SetMoneyValue(float value) {
    // The first total is silent, as there is no earlier one to compare it with.
    if (IsActiveAndEnabled() && _hasTotal && value > _total)
        engine::Audio::Play("coin");
    // A count cut short goes on from the number on show: 100 to 200 is at 150 after 0.25 s, and a
    // new total of 300 then counts from 150.
    _from = _hasTotal ? _shown : value;
    _hasTotal = true;
    _total = value;
    _elapsed = 0;
    if (!IsActiveAndEnabled()) {
        _shown = value;
        Show(value);
    }
}

void PlayerSettingsView::OnUpdate() {
    if (!_hasTotal || _shown == _total)
        return;
    _elapsed += engine::Time::UnscaledDeltaTime();
    const float t = std::min(1.0f, _elapsed / kCountSeconds);
    // The last step assigns the total itself, so the exact comparisons here and in Show hold.
    _shown = t >= 1.0f ? _total : _from + (_total - _from) * t;
    Show(_shown);
}

void PlayerSettingsView::Show(float shown) {
    if (engine::ui::Text* label = _moneyValue.Get())
        label->SetText(shown == _total ? ShortestText(_total) : std::to_string(std::lround(shown)));
}

}  // namespace game
