/*
 * Fills the class registry with the framework's UI asset and component classes, giving each the
 * name of its base class, then adds the two panel catalogues to the program-wide list. Both halves
 * feed lookups by name or id made elsewhere, so this has to run before a data file or a panel id
 * is looked up.
 */
#include "framework/ui/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "framework/core/context/TemplateInstaller.h"
#include "framework/ui/panels/CoreUIConfig.h"
#include "framework/ui/panels/PanelCatalog.h"
#include "framework/ui/panels/PanelLayer.h"
#include "framework/ui/panels/UIInstaller.h"
#include "framework/ui/panels/UIManager.h"
#include "framework/ui/popups/LoadingPanel.h"
#include "framework/ui/popups/Popups.h"
#include "framework/ui/utils/UICurveLayoutGroup.h"
#include "framework/ui/widgets/PanelGallery.h"
#include "framework/ui/widgets/UIPanelAnimatorView.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace Zemra::Core::UI {

void RegisterFrameworkUiClasses(engine::ClassRegistry& registry) {
    using engine::ClassKind;
    registry.RegisterAsset<CoreUIConfig>({"Asset"});
    registry.RegisterComponent<Main::Installer>({TemplateInstaller::kClassName});
    registry.RegisterComponent<UIManager>({"Behaviour"});
    registry.RegisterComponent<PanelLayer>({"Behaviour"});
    // UIPanel goes in by name alone, as an abstract component, so that the four popup panels below
    // can give it as their base.
    registry.Abstract(UIPanel::kClassName, ClassKind::Component, {"Behaviour"});
    registry.RegisterComponent<Meta::UI::MessageBoards::ConfirmPopupPanel>({UIPanel::kClassName});
    registry.RegisterComponent<Meta::UI::MessageBoards::DialoguePopupPanel>({UIPanel::kClassName});
    registry.RegisterComponent<Meta::UI::MessageBoards::NotificationPopupPanel>({UIPanel::kClassName});
    registry.RegisterComponent<Meta::UI::MessageBoards::LoadingPanel>({UIPanel::kClassName});
    registry.RegisterComponent<UIPanelAnimatorView>({"Behaviour"});
    registry.RegisterComponent<UiRaisedButton>({"Behaviour"});
    registry.RegisterComponent<PanelGallery>({"Behaviour"});
    registry.RegisterComponent<UICurveLayoutGroup>({"Behaviour"});
    registry.RegisterComponent<Zemra::Core::Ui::Widgets::UiAnimatedWidget>({"Behaviour"});
    // The list keeps this order. The second catalogue's four names also stand in the first with
    // the same ids, so either one gives the same answer for them.
    PanelCatalog::Register(&Meta::UI::UIPanels::Catalog());
    PanelCatalog::Register(&::UIPanels::Catalog());
}

}  // namespace Zemra::Core::UI
