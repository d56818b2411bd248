#pragma once
// The signals that announce panel changes on the container's signal bus. Firing one with no subscriber
// is allowed (the UI installer declares them).

#include <memory>
#include <string>

#include "engine/core/Handle.h"

namespace Zemra::Core::UI {

class UIPanel;
class HidePanelCommand;

// Right after a new show command has been executed (UIManager).
struct StartShowPanelSignal {
    std::string PanelId;
};
// Right after a hide command has been executed (UIManager).
struct StartHidePanelSignal {
    std::string PanelId;
    std::shared_ptr<HidePanelCommand> Command;
};
// When a panel's show begins (the panel).
struct ShowPanelSignal {
    engine::Handle<UIPanel> Panel;
};
// When a panel's hide begins (the panel).
struct HidePanelSignal {
    engine::Handle<UIPanel> Panel;
};

}  // namespace Zemra::Core::UI
