/*
 * Keeps the label and overlay in step with the flag: both setters go through Refresh, which skips
 * a part that is not set.
 */
#include "screens/OnOffButton.h"

#include "engine/core/SceneObject.h"

namespace game {

void OnOffButton::SetState(bool isOn) {
    _isOn = isOn;
    Refresh();
}

bool OnOffButton::SwitchState() {
    SetState(!_isOn);
    return _isOn;
}

void OnOffButton::Refresh() {
    if (engine::ui::Text* label = _stateText.Get())
        label->SetText(_isOn ? "ON" : "OFF");
    if (engine::ui::Image* off = _onOffImg.Get(); off && off->Object())
        off->Object()->SetActive(!_isOn);
}

}  // namespace game
