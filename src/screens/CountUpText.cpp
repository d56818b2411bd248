/*
 * Watches the label's text each late update and treats any text it did not write itself as a new
 * value to count to. The running number goes back into the same label, so `_written` is what tells
 * its own output from a screen's.
 */
#include "screens/CountUpText.h"

#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Audio.h"
#include "engine/ui/Graphic.h"

namespace game {

void CountUpText::OnLateUpdate() {
    auto* text = Object()->GetComponent<engine::ui::Text>();
    if (!text)
        return;
    if (text->GetText() != _written) {
        // Someone wrote a new value: count to it if it is a whole number.
        _target = text->GetText();
        long value = 0;
        const auto [end, error] = std::from_chars(_target.data(), _target.data() + _target.size(), value);
        // The whole text must parse and be above 0; "0", "-5" or "12/20" stays as written.
        _counting = error == std::errc() && end == _target.data() + _target.size() && value > 0;
        _value = value;
        _elapsed = 0;
        _written = _target;
        if (!_counting)
            return;
        if (!_sound.empty())
            engine::Audio::Play(_sound);
    }
    if (!_counting)
        return;
    _elapsed += engine::Time::UnscaledDeltaTime();
    if (_elapsed >= _seconds) {
        _counting = false;
        _written = _target;
    } else {
        // The cast drops the fraction: 5 at half time shows 2.
        _written = std::to_string(static_cast<long>(static_cast<float>(_value) * (_elapsed / _seconds)));
    }
    text->SetText(_written);
}

}  // namespace game
