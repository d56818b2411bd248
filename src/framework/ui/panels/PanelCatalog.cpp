/*
 * Keeps the program-wide list of panel catalogues and builds the two that pair panel names with
 * template ids. Each catalogue is a function-local static, made on the first call to its Catalog
 * function. The list stores plain pointers, so a registered catalogue must outlive its use.
 */
#include "framework/ui/panels/PanelCatalog.h"

#include <algorithm>

namespace Zemra::Core::UI {

namespace {
std::vector<const PanelCatalog*>& Registry() {
    // Built on first use, so Register works however early it is called.
    static std::vector<const PanelCatalog*> registry;
    return registry;
}
}  // namespace

const std::vector<const PanelCatalog*>& PanelCatalog::All() {
    return Registry();
}

void PanelCatalog::Register(const PanelCatalog* catalog) {
    auto& all = Registry();
    // Compares addresses, not names: a repeated pointer or null is ignored, while two catalogues
    // with equal names are both kept.
    if (catalog && std::find(all.begin(), all.end(), catalog) == all.end())
        all.push_back(catalog);
}

}  // namespace Zemra::Core::UI

// TITAN_PANEL(P, LosePanel) becomes { "LosePanel", P::LosePanel }, so an entry's name matches its
// constant.
#define TITAN_PANEL(Catalog, Name) \
    { #Name, Catalog::Name }

const Zemra::Core::UI::PanelCatalog& Meta::UI::UIPanels::Catalog() {
    using P = Meta::UI::UIPanels;
    // A constant added to the struct also needs an entry here to be found through the catalogue.
    static const Zemra::Core::UI::PanelCatalog catalog{
        "Meta.UI.UIPanels",
        {TITAN_PANEL(P, BaseTutorialPanel), TITAN_PANEL(P, BonusProgressGiftPanel),
         TITAN_PANEL(P, ConfirmPopupPanel), TITAN_PANEL(P, DialoguePopupPanel),
         TITAN_PANEL(P, NotificationPopupPanel), TITAN_PANEL(P, FortuneWheelPanel), TITAN_PANEL(P, LosePanel),
         TITAN_PANEL(P, MenuPanel), TITAN_PANEL(P, GiftsPanel), TITAN_PANEL(P, LevelMapPanel),
         TITAN_PANEL(P, LootboxPanel), TITAN_PANEL(P, CoinsPanel), TITAN_PANEL(P, ResultPanel),
         TITAN_PANEL(P, ShopPanel), TITAN_PANEL(P, RestartPanel), TITAN_PANEL(P, LoadingPanel),
         TITAN_PANEL(P, SettingsPanel), TITAN_PANEL(P, SubscriptionPanel),
         TITAN_PANEL(P, SubscriptionPopupPanel)}};
    return catalog;
}

const Zemra::Core::UI::PanelCatalog& UIPanels::Catalog() {
    using P = ::UIPanels;
    static const Zemra::Core::UI::PanelCatalog catalog{
        "UIPanels",
        {TITAN_PANEL(P, DialoguePopupPanel), TITAN_PANEL(P, ConfirmPopupPanel), TITAN_PANEL(P, LoadingPanel),
         TITAN_PANEL(P, NotificationPopupPanel)}};
    return catalog;
}

#undef TITAN_PANEL
