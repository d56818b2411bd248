#pragma once
// A debug way to see a panel the game never shows: with the setting "debug.show_panel" naming a panel of
// the catalogues ("ConfirmPopupPanel", or "ConfirmPopup"), that panel is shown with sample data once the
// start-up has handed over to the game (titan --set debug.show_panel=DialoguePopup).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Zemra::Core::UI {

class UIManager;

class PanelGallery : public engine::Behaviour {
    TITAN_CLASS(PanelGallery)
public:
    // Shows the named panel with sample data; false (logged) for a name no catalogue has.
    static bool ShowSample(UIManager& manager, const std::string& name);

protected:
    void OnStart() override;

private:
    engine::Routine ShowWhenStarted(std::string name);
};

}  // namespace Zemra::Core::UI
