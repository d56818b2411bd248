#pragma once
// Panel catalogues: each names panels and holds their ids, the 32-hex-digit ids of the panels' templates
// in the asset catalogue (assets/catalog.json). The manager searches every registered catalogue, in the
// order they were registered.

#include <string>
#include <utility>
#include <vector>

namespace Zemra::Core::UI {

struct PanelCatalog {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;  // name, id

    // Every catalogue known to the program, in registration order.
    static const std::vector<const PanelCatalog*>& All();
    static void Register(const PanelCatalog* catalog);
};

// Marks a type as a panel catalogue; the manager does not use it (catalogues are registered instead).
struct IPanelPathProvider {};

// The record of a panel's id, template id and path; the manager does not use it.
struct UiPanelStruct {
    std::string Id;
    std::string Guid;
    std::string Path;
};

}  // namespace Zemra::Core::UI

namespace Meta::UI {

// The framework's catalogue.
struct UIPanels {
    static constexpr const char* BaseTutorialPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c01";
    static constexpr const char* BonusProgressGiftPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c02";
    static constexpr const char* ConfirmPopupPanel = "6b1e9c4a2d7f4e3b9a5c8d1f0e2b4a61";
    static constexpr const char* DialoguePopupPanel = "6b1e9c4a2d7f4e3b9a5c8d1f0e2b4a62";
    static constexpr const char* NotificationPopupPanel = "6b1e9c4a2d7f4e3b9a5c8d1f0e2b4a63";
    static constexpr const char* FortuneWheelPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c06";
    static constexpr const char* LosePanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c07";
    static constexpr const char* MenuPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c08";
    static constexpr const char* GiftsPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c09";
    static constexpr const char* LevelMapPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c10";
    static constexpr const char* LootboxPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c11";
    static constexpr const char* CoinsPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c12";
    static constexpr const char* ResultPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c13";
    static constexpr const char* ShopPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c14";
    static constexpr const char* RestartPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c15";
    static constexpr const char* LoadingPanel = "6b1e9c4a2d7f4e3b9a5c8d1f0e2b4a64";
    static constexpr const char* SettingsPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c17";
    static constexpr const char* SubscriptionPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c18";
    static constexpr const char* SubscriptionPopupPanel = "0f3a5d2c7b9e41a68c1d4f2e6a8b0c19";

    static const Zemra::Core::UI::PanelCatalog& Catalog();
};

}  // namespace Meta::UI

// The game's own catalogue: the panels this game ships, with the framework's ids.
struct UIPanels {
    static constexpr const char* DialoguePopupPanel = Meta::UI::UIPanels::DialoguePopupPanel;
    static constexpr const char* ConfirmPopupPanel = Meta::UI::UIPanels::ConfirmPopupPanel;
    static constexpr const char* LoadingPanel = Meta::UI::UIPanels::LoadingPanel;
    static constexpr const char* NotificationPopupPanel = Meta::UI::UIPanels::NotificationPopupPanel;

    static const Zemra::Core::UI::PanelCatalog& Catalog();
};
