/*
 * Turns requests made by panel id into panel commands, and keeps the map of tracked panels and the
 * layers by sort order. Apart from a plain load, a request builds a command, registers it and then
 * executes it. The map changes in the completion callbacks, not in the request: a successful show
 * adds the entry, and a hide, change or unload removes it. Callbacks reach the manager through a
 * handle, since it may be gone when they run. Inject must come before any request, because it
 * supplies the factories.
 */
#include "framework/ui/panels/UIManager.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Instantiate.h"
#include "framework/core/context/IInjectable.h"
#include "framework/ui/panels/PanelCatalog.h"
#include "framework/ui/panels/PanelSignals.h"

namespace Zemra::Core::UI {

void UIManager::Inject(engine::di::Container& container) {
    m_container = &container;
    m_loadPanelCommandFactory = container.Resolve<LoadPanelCommand::Factory>();
    m_showPanelCommandFactory = container.Resolve<ShowPanelCommand::Factory>();
    m_hidePanelCommandFactory = container.Resolve<HidePanelCommand::Factory>();
    m_unloadPanelCommandFactory = container.Resolve<UnloadPanelCommand::Factory>();
    m_changePanelCommandFactory = container.Resolve<ChangePanelCommand::Factory>();
    m_updatePanelCommandFactory = container.Resolve<UpdatePanelCommand::Factory>();
    m_signalBus = container.TryResolve<engine::di::SignalBus>();
}

void UIManager::Initialize() {
    m_pathProviderTypes = PanelCatalog::All();
}

void UIManager::OnStart() {
    for (const std::string& id : m_startPanels)
        ShowPanel(id, nullptr, nullptr, nullptr, false);
}

void UIManager::OnUpdate() {
    // Iterates over a copy because a panel's Tick may show, hide or unload panels, and erasing
    // from m_panels during the loop could invalidate the iterator. A panel untracked during the
    // loop is still ticked this frame if its handle resolves.
    const auto panels = m_panels;
    for (const auto& [id, panel] : panels)
        if (UIPanel* p = panel.Get())
            p->Tick();
}

void UIManager::OnDestroy() {
    std::set<std::string> ids;
    for (const auto& [id, panel] : m_panels)
        ids.insert(id);
    while (!ids.empty()) {
        const std::string id = *ids.begin();
        ids.erase(ids.begin());
        // An earlier unload may have removed this panel too; without the check UnloadPanel would
        // log a warning for it.
        if (m_panels.count(id))
            UnloadPanel(id);
    }
    // The panels and the commands hold the manager; letting go of them here leaves no cycle.
    m_panels.clear();
    m_layers.clear();
    m_commandsInProgress.clear();
}

engine::SceneObject* UIManager::LayersRoot() const {
    engine::SceneObject* root = m_layersRoot.Get();
    return root ? root : Object();
}

// Matches by id and by kind: the cast tells a show and a hide of the same panel apart. Completed
// commands are passed over, because one can still be in the list while its completion callbacks
// run.
template <typename C>
std::shared_ptr<C> UIManager::InProgress(const std::string& panelId) const {
    for (const auto& command : m_commandsInProgress)
        if (!command->IsCompleted() && command->PanelId() == panelId)
            if (auto typed = std::dynamic_pointer_cast<C>(command))
                return typed;
    return nullptr;
}

void UIManager::Track(const std::string& id, UIPanel* panel) {
    m_panels[id] = engine::Handle<UIPanel>(panel);
}

// A null panel removes whatever the id maps to. Otherwise the addresses must match: if A is hiding
// and B has since been tracked under the same id, A's completion leaves B in place.
void UIManager::Untrack(const std::string& id, const UIPanel* panel) {
    auto it = m_panels.find(id);
    if (it != m_panels.end() && (!panel || it->second.Peek() == panel))
        m_panels.erase(it);
}

PanelCommandPtr UIManager::ShowPanel(const std::string& panelGuid, UIPanelDataPtr data,
                                     engine::di::Container* injectContainer, Action showAction,
                                     bool showInstance) {
    // IsShow being true means the entry exists, so the index below cannot insert an empty one. The
    // panel only gets new data; one that is still Showing or Hiding goes on to the checks that
    // follow.
    if (IsShow(panelGuid)) {
        auto update = m_updatePanelCommandFactory->Create(m_panels[panelGuid], std::move(data));
        RegisterCommand(update);
        update->Execute();
        return update;
    }
    if (auto running = InProgress<ShowPanelCommand>(panelGuid))
        return running;
    auto show =
        m_showPanelCommandFactory->Create(panelGuid, m_uiCamera, std::move(data),
                                          injectContainer ? injectContainer : m_container, showInstance);
    engine::Handle<UIManager> self(this);
    show->AddCompleted([self, panelGuid, showAction](Commands::ICommand& command, bool result) {
        UIManager* manager = self.Get();
        if (!result || !manager)
            return;
        // Tracking comes before the action and the event, so both can already find the panel with
        // TryGetPanel. A show that ends with false adds no entry.
        manager->Track(panelGuid, static_cast<PanelCommand&>(command).Panel());
        if (showAction)
            showAction();
        manager->EventPanelShow.Raise(panelGuid);
    });
    // Registered before Execute, so a command that finishes inside Execute is already listed and
    // its callback can take it off again.
    RegisterCommand(show);
    show->Execute();
    if (m_signalBus)
        m_signalBus->Fire(StartShowPanelSignal{panelGuid});
    return show;
}

void UIManager::HidePanel(const std::string& panelGuid, Action hideAction, bool hideInstance) {
    if (InProgress<HidePanelCommand>(panelGuid))
        return;
    // The map is searched only after the cancel, whose callbacks may change it. An id whose first
    // show has not completed is not tracked yet, so there is then nothing to hide.
    if (auto show = InProgress<ShowPanelCommand>(panelGuid))
        show->Cancel();
    auto tracked = m_panels.find(panelGuid);
    if (tracked == m_panels.end())
        return;
    engine::Handle<UIPanel> panel = tracked->second;
    auto hide = m_hidePanelCommandFactory->Create(panel, hideInstance);
    engine::Handle<UIManager> self(this);
    // Kept only for the comparison in Untrack and never dereferenced, so it may outlive the panel.
    const UIPanel* identity = panel.Peek();
    hide->AddCompleted([self, panelGuid, hideAction, identity](Commands::ICommand&, bool result) {
        UIManager* manager = self.Get();
        if (!result || !manager)
            return;
        // The entry goes before the action runs, so an action that shows the same id again does
        // not find the old panel. A failed hide keeps its entry.
        manager->Untrack(panelGuid, identity);
        if (hideAction)
            hideAction();
        manager->EventPanelHide.Raise(panelGuid);
    });
    RegisterCommand(hide);
    hide->Execute();
    if (m_signalBus)
        m_signalBus->Fire(StartHidePanelSignal{panelGuid, hide});
}

// Reaches a tracked panel in any state, whereas ShowPanel updates only one in the Show state; an
// untracked id is ignored.
void UIManager::UpdatePanel(const std::string& panelGuid, UIPanelDataPtr data) {
    auto tracked = m_panels.find(panelGuid);
    if (tracked == m_panels.end())
        return;
    auto update = m_updatePanelCommandFactory->Create(tracked->second, std::move(data));
    RegisterCommand(update);
    update->Execute();
}

void UIManager::ChangePanel(const std::string& hidingPanelGuid, const std::string& showingPanelGuid,
                            UIPanelDataPtr data) {
    ChangePanel(hidingPanelGuid, showingPanelGuid, std::move(data), nullptr, nullptr, false);
}

void UIManager::ChangePanel(const std::string& hidingPanelGuid, const std::string& showingPanelGuid,
                            UIPanelDataPtr data, engine::di::Container* injectContainer, Action changeAction,
                            bool changeInstance) {
    auto tracked = m_panels.find(hidingPanelGuid);
    if (tracked == m_panels.end())
        return;
    engine::Handle<UIPanel> hiding = tracked->second;
    auto change =
        m_changePanelCommandFactory->Create(hiding, showingPanelGuid, m_uiCamera, std::move(data),
                                            injectContainer ? injectContainer : m_container, changeInstance);
    engine::Handle<UIManager> self(this);
    const UIPanel* identity = hiding.Peek();
    // Unlike a hide, a change runs its action and drops the entry whatever the result, and the
    // action runs even if the manager is gone. The action comes first, so it can still look up the
    // hiding panel.
    change->AddCompleted([self, hidingPanelGuid, changeAction, identity](Commands::ICommand&, bool) {
        UIManager* manager = self.Get();
        if (changeAction)
            changeAction();
        if (!manager)
            return;
        manager->Untrack(hidingPanelGuid, identity);
        manager->EventPanelChange.Raise(hidingPanelGuid);
    });
    RegisterCommand(change);
    change->Execute();
}

void UIManager::LoadPanel(const std::string& panelGuid, std::function<void(bool)> onLoadAction) {
    auto load = m_loadPanelCommandFactory->Create(panelGuid);
    load->AddCompleted([onLoadAction](Commands::ICommand&, bool result) {
        if (onLoadAction)
            onLoadAction(result);
    });
    load->Execute();
}

void UIManager::UnloadPanel(const std::string& panelGuid) {
    auto tracked = m_panels.find(panelGuid);
    if (tracked == m_panels.end()) {
        engine::log::Warning("UIManager: cannot unload " + panelGuid + ": no such panel is shown");
        return;
    }
    engine::Handle<UIPanel> panel = tracked->second;
    auto unload = m_unloadPanelCommandFactory->Create(panel);
    engine::Handle<UIManager> self(this);
    const UIPanel* identity = panel.Peek();
    // The result is not looked at: once an unload ends, the entry goes even if it failed.
    unload->AddCompleted([self, panelGuid, identity](Commands::ICommand&, bool) {
        if (UIManager* manager = self.Peek())
            manager->Untrack(panelGuid, identity);
    });
    RegisterCommand(unload);
    unload->Execute();
}

bool UIManager::IsShow(const std::string& panelGuid) const {
    auto it = m_panels.find(panelGuid);
    return it != m_panels.end() && it->second && it->second->State() == UIPanel::PanelState::Show;
}

UIPanel* UIManager::TryGetPanel(const std::string& panelGuid) const {
    auto it = m_panels.find(panelGuid);
    return it == m_panels.end() ? nullptr : it->second.Get();
}

// Returns the first match, catalogue by catalogue. Initialize fills the list, so before it has run
// every id ends in the error.
std::string UIManager::GetPanelNameById(const std::string& panelId) const {
    for (const PanelCatalog* catalog : m_pathProviderTypes)
        for (const auto& [name, id] : catalog->entries)
            if (id == panelId)
                return name;
    engine::log::Error("Not found PanelName by PanelId " + panelId);
    return {};
}

PanelLayer* UIManager::GetOrCreateLayer(int order) {
    // An entry whose handle is empty counts as missing, and CreateLayer overwrites it.
    auto it = m_layers.find(order);
    if (it != m_layers.end() && it->second)
        return it->second.Get();
    return CreateLayer(order);
}

PanelLayer* UIManager::CreateLayer(int order) {
    engine::AssetLibrary* assets = engine::AssetLibrary::TryCurrent();
    if (!assets || m_panelLayerTemplate.path.empty()) {
        engine::log::Error("UIManager: no layer template to make the layer of order " +
                           std::to_string(order));
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = LayersRoot();
    engine::DataErrors errors;
    engine::SceneObject* object = engine::InstantiateTemplate(Object()->GetEngine(), *assets,
                                                              m_panelLayerTemplate.path, options, errors);
    PanelLayer* layer = object ? object->GetComponent<PanelLayer>() : nullptr;
    // The template may give an object without a PanelLayer on it; that object is destroyed so it
    // does not stay under the layers root.
    if (!layer) {
        engine::log::Error("UIManager: the layer template " + m_panelLayerTemplate.path +
                           " gives no layer: " + errors.ToString());
        if (object)
            engine::Destroy(object);
        return nullptr;
    }
    if (m_container)
        InjectObject(*m_container, *object);
    layer->SetLayer(order);
    m_layers[order] = engine::Handle<PanelLayer>(layer);
    return layer;
}

void UIManager::TryDestroyLayer(PanelLayer* layer) {
    if (!layer || layer->HasPanel())
        return;
    auto it = m_layers.find(layer->LayerOrder());
    // The pointer check protects another layer filed under the same order: if order 5 now maps to
    // a newer layer, destroying the older one leaves that entry alone.
    if (it != m_layers.end() && it->second == layer)
        m_layers.erase(it);
    engine::Destroy(layer->Object());
}

void UIManager::RegisterCommand(const PanelCommandPtr& command) {
    m_commandsInProgress.push_back(command);
    engine::Handle<UIManager> self(this);
    // A raw pointer is captured because the command keeps its own callbacks; a shared pointer here
    // would make the command hold itself alive.
    const PanelCommand* identity = command.get();
    command->AddCompleted([self, identity](Commands::ICommand&, bool) {
        if (UIManager* manager = self.Peek())
            std::erase_if(manager->m_commandsInProgress,
                          [identity](const PanelCommandPtr& c) { return c.get() == identity; });
    });
}

}  // namespace Zemra::Core::UI
