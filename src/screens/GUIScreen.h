#pragma once
// The base of every full-screen screen: the type under which the switcher finds it. The switcher shows
// and hides a screen by activating its object, so a screen's set-up lives in OnEnable.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "vocabulary/GameEnums.h"

namespace game {

class GUIScreen : public engine::Behaviour {
    TITAN_INTERFACE(GUIScreen)
public:
    std::string_view ClassName() const override { return kClassName; }
    void Fields(engine::FieldVisitor& f) override { f.Field("_screenType", _screenType); }

    game::ScreenType ScreenType() const { return _screenType; }
    void SetScreenType(game::ScreenType type) { _screenType = type; }
    virtual void Initialize() {}

private:
    game::ScreenType _screenType = game::ScreenType::GameScreen;
};

// Shown while a level's scene loads; it has no behaviour of its own.
class LoadingScreen : public GUIScreen {
    TITAN_CLASS(LoadingScreen)
};

}  // namespace game
