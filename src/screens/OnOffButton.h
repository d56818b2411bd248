#pragma once
// A two-state switch: its label reads "ON" or "OFF" and its "off" overlay shows while it is off.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace game {

class OnOffButton : public engine::Behaviour {
    TITAN_CLASS(OnOffButton)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_isOn", _isOn);
        f.Field("_stateText", _stateText);
        f.Field("_onOffImg", _onOffImg);
    }

    bool IsOn() const { return _isOn; }
    void SetState(bool isOn);
    // Flips the state and returns the new one.
    bool SwitchState();

protected:
    void OnStart() override { Refresh(); }

private:
    void Refresh();

    bool _isOn = true;
    engine::Handle<engine::ui::Text> _stateText;
    engine::Handle<engine::ui::Image> _onOffImg;
};

}  // namespace game
