/*
 * Shows one panel, picked by a setting, with made-up data. On start the name is read, and a
 * routine waits for the loader before it hands the name to ShowSample. ShowSample turns the name
 * into a panel id and passes it to the manager with the matching data.
 */
#include "framework/ui/widgets/PanelGallery.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Settings.h"
#include "framework/core/loader/CoreLoader.h"
#include "framework/ui/panels/PanelCatalog.h"
#include "framework/ui/panels/UIManager.h"
#include "framework/ui/popups/Popups.h"

namespace Zemra::Core::UI {

namespace {

using namespace Meta::UI::MessageBoards;

// Looks through the catalogues in order and returns the id of the first match. The short form
// works because the suffix is added to the asked name: "ConfirmPopup" finds the entry
// "ConfirmPopupPanel". An empty id means no match, which ShowSample reports as an error.
std::string IdOf(const std::string& name) {
    for (const PanelCatalog* catalog : PanelCatalog::All())
        for (const auto& [entry, id] : catalog->entries)
            if (entry == name || entry == name + "Panel")
                return id;
    return {};
}

// Each id gets the data class made for that popup. Any other panel is still shown, but with null
// data.
UIPanelDataPtr SampleData(const std::string& id) {
    if (id == ::UIPanels::ConfirmPopupPanel)
        return std::make_shared<ConfirmPopupPanelData>(
            "Your coins are safe. Come back soon for more smashing!", UiMessageBoardButton());
    if (id == ::UIPanels::DialoguePopupPanel)
        return std::make_shared<DialoguePopupPanelData>("Leave this level? The humans will win this round.",
                                                        UiMessageBoardButton(), UiMessageBoardButton());
    if (id == ::UIPanels::NotificationPopupPanel) {
        auto data = std::make_shared<NotificationPopupPanelData>(
            "No connection. Your reward comes once you are back online.");
        return data;
    }
    return nullptr;
}

}  // namespace

bool PanelGallery::ShowSample(UIManager& manager, const std::string& name) {
    const std::string id = IdOf(name);
    if (id.empty()) {
        engine::log::Error("PanelGallery: no panel is named '" + name + "'");
        return false;
    }
    engine::log::Info("PanelGallery: showing " + name);
    manager.ShowPanel(id, SampleData(id));
    return true;
}

void PanelGallery::OnStart() {
    const std::string name = engine::GlobalSettings().GetString("debug.show_panel");
    if (!name.empty())
        StartRoutine(ShowWhenStarted(name));
}

engine::Routine PanelGallery::ShowWhenStarted(std::string name) {
    co_await engine::NextFrame();  // the loader takes its place in its first frame
    co_await engine::WaitUntil([] {
        // No loader counts as finished, which is why the routine lets one frame pass first: asked
        // too early, a loader not yet in place would look like none at all.
        const CoreLoader* loader = CoreLoader::Instance();
        return !loader || loader->IsFinished();
    });
    if (auto* manager = Object()->GetComponent<UIManager>())
        ShowSample(*manager, name);
}

}  // namespace Zemra::Core::UI
