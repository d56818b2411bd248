/*
 * Carries panels from template to screen and back. A show loads a template, makes the panel, puts
 * it on its layer and polls until its state is Show; a hide polls until the state is Hide and
 * hands over to an unload. A change drives a show and a hide through their factories, while an
 * update or a plain load does one step and completes. Where a command has Inject, it must run
 * before Begin, which relies on the provider, manager or factories it fills in. Load and
 * completion callbacks hold a shared pointer to the command, keeping it alive until they run.
 */
#include "framework/ui/commands/PanelCommands.h"

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TemplateAsset.h"
#include "framework/core/context/IInjectable.h"
#include "framework/ui/panels/AssetsProvider.h"
#include "framework/ui/panels/PanelLayer.h"
#include "framework/ui/panels/UIManager.h"
#include "framework/ui/panels/UIPanel.h"

namespace Zemra::Core::UI {

namespace {

// Gives a handle instead of the shared pointer, so a waiting command does not own the manager and
// has to check it again at each use.
engine::Handle<UIManager> ManagerFrom(engine::di::Container& container) {
    auto manager = container.TryResolve<UIManager>();
    return engine::Handle<UIManager>(manager.get());
}

// The steps of an unload: de-initialise, off the layer, destroyed, the layer too if it was the last.
void UnloadNow(UIManager* manager, UIPanel& panel) {
    panel.DeInitialize();
    // The layer is found by the panel's own order, so this must come before the panel is
    // destroyed. Without a manager the layer steps are skipped and the panel is still destroyed.
    PanelLayer* layer = manager ? manager->GetOrCreateLayer(panel.GetPanelOrder()) : nullptr;
    if (layer)
        layer->RemovePanel(&panel);
    // Tweens go first, so that none is left animating an object that is being destroyed.
    engine::anim::Tweens::KillTweensOf(panel.Object());
    engine::Destroy(panel.Object());
    // Must follow RemovePanel, so that the layer no longer lists this panel when the manager
    // decides whether to destroy it.
    if (manager && layer)
        manager->TryDestroyLayer(layer);
}

}  // namespace

// ---- show ----

ShowPanelCommand::ShowPanelCommand(std::string panelId, engine::Handle<engine::SceneObject> camera,
                                   UIPanelDataPtr data, engine::di::Container* container, bool showInstance)
    : m_camera(std::move(camera)), m_data(std::move(data)), m_container(container), m_instant(showInstance) {
    m_panelId = std::move(panelId);
}

void ShowPanelCommand::Inject(engine::di::Container& container) {
    m_assetsProvider = container.Resolve<AssetsProvider>();
    m_uiManager = ManagerFrom(container);
    // A container given to the constructor wins; the injecting one is only the fallback for null.
    if (!m_container)
        m_container = &container;
}

void ShowPanelCommand::Begin() {
    // A missing provider takes the same path as a failed load, so it is logged with the panel id
    // too.
    if (!m_assetsProvider) {
        OnLoaded(false, {});
        return;
    }
    std::shared_ptr<Commands::AbstractCommand> keep = weak_from_this().lock();
    m_assetsProvider->LoadByGuid(m_panelId,
                                 [this, keep](bool ok, std::shared_ptr<const engine::TemplateAsset> loaded) {
                                     // Only the path is passed on, since the template is
                                     // instantiated by path; it is empty when nothing was loaded.
                                     OnLoaded(ok, loaded ? loaded->Path() : std::string());
                                 });
}

void ShowPanelCommand::OnLoaded(bool ok, const std::string& templatePath) {
    UIManager* manager = m_uiManager.Get();
    if (!ok) {
        const std::string name = manager ? manager->GetPanelNameById(m_panelId) : std::string();
        engine::log::Error("UIManager: the panel " + (name.empty() ? std::string() : name + " ") + "(" +
                           m_panelId + ") could not be loaded");
        // Cancel has already completed the command with failure, so a late load error is logged
        // but not reported again.
        if (!Canceled())
            OnCompleted(false);
        return;
    }
    if (Canceled())
        return;  // the template arrived too late: no panel is made
    // Comes before the panel is made, as ChangePanelCommand starts its hide on this event.
    PanelLoadedEvent.Raise();
    m_panelLoaded = true;
    engine::AssetLibrary* assets = engine::AssetLibrary::TryCurrent();
    if (!manager || !assets || !manager->LayersRoot()) {
        engine::log::Error("UIManager: no panel manager to show " + m_panelId + " on");
        OnCompleted(false);
        return;
    }
    engine::InstantiateOptions options;
    // The panel's order, which picks its layer, can be read only once the panel exists. It is
    // therefore made under the layers' root and moved to its layer below.
    options.parent = manager->LayersRoot();
    engine::DataErrors errors;
    engine::SceneObject* object =
        engine::InstantiateTemplate(engine::Engine::Current(), *assets, templatePath, options, errors);
    UIPanel* panel = object ? object->GetComponent<UIPanel>() : nullptr;
    if (!panel) {
        engine::log::Error("UIManager: the template of " + m_panelId + " (" + templatePath + ") " +
                           (object ? "has no panel at its root" : "could not be made: " + errors.ToString()));
        if (object)
            engine::Destroy(object);
        OnCompleted(false);
        return;
    }
    // Injection comes before Initialize and ShowPanel, so both can use what the container
    // supplies.
    if (m_container)
        InjectObject(*m_container, *object);
    PanelLayer* layer = manager->GetOrCreateLayer(panel->GetPanelOrder());
    if (layer) {
        object->SetParent(layer->Object(), false);
        layer->AddPanel(panel);
        panel->SetCanvas(layer->Canvas());
        panel->SetCanvasScaler(layer->CanvasScaler());
    }
    m_panelLayer.Reset(layer);
    m_panel.Reset(panel);
    panel->SetPanelId(m_panelId);
    panel->SetUiCamera(m_camera.Get());
    panel->Initialize(m_data);
    // The first check falls on the next frame, so even a panel that reaches Show inside ShowPanel
    // is reported one frame later.
    EveryFrameUntil([this] { return Check(); });
    panel->ShowPanel(m_instant);
}

bool ShowPanelCommand::Check() {
    UIPanel* panel = m_panel.Get();
    // Something else destroyed the panel while it was being shown, so there is nothing to unload.
    if (!panel) {
        OnCompleted(false);
        return true;
    }
    // Tested before the state: a panel cancelled just as it reaches Show is unloaded, not reported
    // as shown.
    if (Canceled()) {
        UnloadNow(m_uiManager.Get(), *panel);
        OnCompleted(false);
        return true;
    }
    if (panel->State() != UIPanel::PanelState::Show)
        return false;
    OnCompleted(true);
    return true;
}

// ---- hide ----

HidePanelCommand::HidePanelCommand(engine::Handle<UIPanel> panel, bool hideInstance)
    : m_instant(hideInstance) {
    m_panel = std::move(panel);
    // The id is copied while the panel exists, so it can still be named after the panel is gone;
    // it stays empty if the handle is already empty.
    if (UIPanel* p = m_panel.Get())
        m_panelId = p->PanelId();
}

void HidePanelCommand::Inject(engine::di::Container& container) {
    m_assetsProvider = container.TryResolve<AssetsProvider>();
    m_uiManager = ManagerFrom(container);
    m_unloadPanelCommandFactory = container.Resolve<UnloadPanelCommand::Factory>();
}

void HidePanelCommand::Begin() {
    UIPanel* panel = m_panel.Get();
    if (!panel) {
        OnCompleted(false);
        return;
    }
    EveryFrameUntil([this] {
        UIPanel* p = m_panel.Get();
        if (!p) {
            OnCompleted(false);
            return true;
        }
        if (p->State() != UIPanel::PanelState::Hide)
            return false;
        auto unload = m_unloadPanelCommandFactory ? m_unloadPanelCommandFactory->Create(m_panel) : nullptr;
        if (!unload) {
            OnCompleted(false);
            return true;
        }
        // The check ends with this call, so the unload's completion callback is what keeps this
        // command alive from here on. If Hide is seen in frame 20, the unload begins in frame 21
        // and its result becomes this command's result.
        std::shared_ptr<Commands::AbstractCommand> keep = weak_from_this().lock();
        unload->AddCompleted([this, keep](Commands::ICommand&, bool result) { OnCompleted(result); });
        unload->Execute();
        return true;
    });
    panel->HidePanel(m_instant);
}

// ---- unload ----

UnloadPanelCommand::UnloadPanelCommand(engine::Handle<UIPanel> panel) {
    m_panel = std::move(panel);
    if (UIPanel* p = m_panel.Get())
        m_panelId = p->PanelId();
}

void UnloadPanelCommand::Inject(engine::di::Container& container) {
    m_uiManager = ManagerFrom(container);
}

void UnloadPanelCommand::Begin() {
    // A panel that is already gone counts as unloaded, so the command completes with success
    // either way.
    if (UIPanel* panel = m_panel.Get())
        UnloadNow(m_uiManager.Get(), *panel);
    OnCompleted(true);
}

// ---- update ----

UpdatePanelCommand::UpdatePanelCommand(engine::Handle<UIPanel> panel, UIPanelDataPtr data)
    : m_uiPanelData(std::move(data)) {
    m_panel = std::move(panel);
    if (UIPanel* p = m_panel.Get())
        m_panelId = p->PanelId();
}

void UpdatePanelCommand::Begin() {
    // A panel that is gone is passed over, and the command still completes with success.
    if (UIPanel* panel = m_panel.Get())
        panel->UpdatePanel(m_uiPanelData);
    OnCompleted(true);
}

// ---- load ----

LoadPanelCommand::LoadPanelCommand(std::string panelId) {
    m_panelId = std::move(panelId);
}

void LoadPanelCommand::Inject(engine::di::Container& container) {
    m_assetsProvider = container.Resolve<AssetsProvider>();
}

void LoadPanelCommand::Begin() {
    if (!m_assetsProvider) {
        OnCompleted(false);
        return;
    }
    std::shared_ptr<Commands::AbstractCommand> keep = weak_from_this().lock();
    // The loaded template is not kept here; only whether the load succeeded is passed on.
    m_assetsProvider->LoadByGuid(m_panelId,
                                 [this, keep](bool ok, std::shared_ptr<const engine::TemplateAsset>) {
                                     if (!Canceled())  // a cancelled load has already reported
                                         OnCompleted(ok);
                                 });
}

// ---- change ----

ChangePanelCommand::ChangePanelCommand(engine::Handle<UIPanel> hidingPanel, std::string showingPanelGuid,
                                       engine::Handle<engine::SceneObject> camera, UIPanelDataPtr data,
                                       engine::di::Container* injectContainer, bool isInstanceAnim)
    : m_hidingPanel(std::move(hidingPanel)),
      m_showingPanelGuid(std::move(showingPanelGuid)),
      m_camera(std::move(camera)),
      m_data(std::move(data)),
      m_injectContainer(injectContainer),
      m_isInstanceAnim(isInstanceAnim) {
    // PanelId and ToString therefore name the panel being hidden, not the one being shown.
    if (UIPanel* p = m_hidingPanel.Get())
        m_panelId = p->PanelId();
}

void ChangePanelCommand::Inject(engine::di::Container& container) {
    m_showPanelCommandFactory = container.Resolve<ShowPanelCommand::Factory>();
    m_hidePanelCommandFactory = container.Resolve<HidePanelCommand::Factory>();
}

void ChangePanelCommand::Begin() {
    if (!m_showPanelCommandFactory || !m_hidePanelCommandFactory) {
        OnCompleted(false);
        return;
    }
    auto show = m_showPanelCommandFactory->Create(m_showingPanelGuid, m_camera, m_data, m_injectContainer,
                                                  m_isInstanceAnim);
    // The connection is a member, so the subscription lasts as long as this command, which the
    // show's completion callback below keeps alive.
    m_loaded = show->PanelLoadedEvent.Subscribe([this] {
        auto hide = m_hidePanelCommandFactory->Create(m_hidingPanel, m_isInstanceAnim);
        hide->Execute();
    });
    std::shared_ptr<Commands::AbstractCommand> keep = weak_from_this().lock();
    show->AddCompleted([this, keep](Commands::ICommand&, bool result) { OnCompleted(result); });
    // Runs last, after both subscriptions are in place. A change that begins in frame 5 has its
    // show begin in frame 6; the template comes in frame 7 or later, and the hide begins the frame
    // after that.
    show->Execute();
}

}  // namespace Zemra::Core::UI
