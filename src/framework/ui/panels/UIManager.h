#pragma once
// The single entry point of the panel layer: show, hide, update, change, load and unload panels by
// their id (a 32-hex-digit id of the panel catalogues, PanelCatalog.h). Each request runs as a panel
// command kept in a list while it runs, so repeated or contradictory requests for the same panel are
// recognised: a second show of a panel being shown returns the running command, a hide during its show
// cancels it. Panels are tracked by id from the moment their show completes until their hide, change or
// unload completes; each sort order gets its own layer (a canvas), made on first use and destroyed with
// its last panel.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "framework/core/context/IInjectable.h"
#include "framework/ui/commands/PanelCommands.h"
#include "framework/ui/panels/PanelLayer.h"
#include "framework/ui/panels/UIPanel.h"

namespace Zemra::Core::UI {

struct PanelCatalog;

class UIManager : public engine::Behaviour, public IInjectable, public engine::di::IInitializable {
    TITAN_CLASS(UIManager)
public:
    using Action = std::function<void()>;

    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_uiCamera", m_uiCamera);
        f.Field("m_startPanels", m_startPanels);
        f.Field("m_layersRoot", m_layersRoot);
        f.Field("m_panelLayerTemplate", m_panelLayerTemplate);
    }
    void Inject(engine::di::Container& container) override;
    // Gathers the panel catalogues (run by the container once the manager is made).
    void Initialize() override;

    engine::Event<const std::string&> EventPanelShow;
    // The id is the one of the panel that was hidden.
    engine::Event<const std::string&> EventPanelChange;
    engine::Event<const std::string&> EventPanelHide;

    PanelCommandPtr ShowPanel(const std::string& panelGuid, UIPanelDataPtr data = nullptr,
                              engine::di::Container* injectContainer = nullptr, Action showAction = nullptr,
                              bool showInstance = false);
    void HidePanel(const std::string& panelGuid, Action hideAction = nullptr, bool hideInstance = false);
    void UpdatePanel(const std::string& panelGuid, UIPanelDataPtr data);
    void ChangePanel(const std::string& hidingPanelGuid, const std::string& showingPanelGuid,
                     UIPanelDataPtr data);
    void ChangePanel(const std::string& hidingPanelGuid, const std::string& showingPanelGuid,
                     UIPanelDataPtr data, engine::di::Container* injectContainer, Action changeAction,
                     bool changeInstance);
    void LoadPanel(const std::string& panelGuid, std::function<void(bool)> onLoadAction);
    // A panel that is not tracked is a warning and nothing else.
    void UnloadPanel(const std::string& panelGuid);

    bool IsShow(const std::string& panelGuid) const;
    UIPanel* TryGetPanel(const std::string& panelGuid) const;
    template <typename T>
    T* TryGetPanel(const std::string& panelGuid) const {
        return dynamic_cast<T*>(TryGetPanel(panelGuid));
    }
    // The first tracked panel of type T, by id order.
    template <typename T>
    T* TryGetPanel() const {
        for (const auto& [id, panel] : m_panels)
            if (auto* typed = dynamic_cast<T*>(panel.Get()))
                return typed;
        return nullptr;
    }
    // The catalogue name of an id ("ConfirmPopupPanel"), or empty (logged).
    std::string GetPanelNameById(const std::string& panelId) const;

    PanelLayer* GetOrCreateLayer(int order);
    PanelLayer* CreateLayer(int order);
    void TryDestroyLayer(PanelLayer* layer);
    void RegisterCommand(const PanelCommandPtr& command);

    engine::SceneObject* UiCamera() const { return m_uiCamera.Get(); }
    engine::SceneObject* LayersRoot() const;
    bool IsWaitLoad = false;

    size_t CommandsInProgress() const { return m_commandsInProgress.size(); }
    size_t LayerCount() const { return m_layers.size(); }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    template <typename C>
    std::shared_ptr<C> InProgress(const std::string& panelId) const;
    void Track(const std::string& id, UIPanel* panel);
    // Stops tracking `id` only if it still maps to `panel` (a newer show of the same id stays tracked).
    void Untrack(const std::string& id, const UIPanel* panel);

    engine::Handle<engine::SceneObject> m_uiCamera;
    std::vector<std::string> m_startPanels;
    engine::Handle<engine::SceneObject> m_layersRoot;
    engine::TemplateRef m_panelLayerTemplate;
    std::map<int, engine::Handle<PanelLayer>> m_layers;
    std::map<std::string, engine::Handle<UIPanel>> m_panels;
    std::vector<PanelCommandPtr> m_commandsInProgress;
    std::vector<const PanelCatalog*> m_pathProviderTypes;

    engine::di::Container* m_container = nullptr;
    std::shared_ptr<LoadPanelCommand::Factory> m_loadPanelCommandFactory;
    std::shared_ptr<ShowPanelCommand::Factory> m_showPanelCommandFactory;
    std::shared_ptr<HidePanelCommand::Factory> m_hidePanelCommandFactory;
    std::shared_ptr<UnloadPanelCommand::Factory> m_unloadPanelCommandFactory;
    std::shared_ptr<ChangePanelCommand::Factory> m_changePanelCommandFactory;
    std::shared_ptr<UpdatePanelCommand::Factory> m_updatePanelCommandFactory;
    std::shared_ptr<engine::di::SignalBus> m_signalBus;
};

}  // namespace Zemra::Core::UI
