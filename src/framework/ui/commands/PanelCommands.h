#pragma once
// The six panel commands the panel manager runs (each made by its factory, bound by the UI installer).

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "framework/ui/commands/PanelCommand.h"
#include "framework/ui/panels/UIPanelData.h"

namespace engine {
class SceneObject;
}

namespace Zemra::Core::UI {

class AssetsProvider;
class PanelLayer;
class UIManager;
class UnloadPanelCommand;

// Loads the panel's template, makes it on the layer of its sort order through the given container,
// initialises it and shows it; done once the panel is shown. A template that fails to load completes
// the show with failure (logged with the id). Cancelled after the panel was made, the next check
// unloads the panel and completes once more with failure.
class ShowPanelCommand : public PanelCommand {
public:
    using Factory = engine::di::Factory<ShowPanelCommand, std::string, engine::Handle<engine::SceneObject>,
                                        UIPanelDataPtr, engine::di::Container*, bool>;
    ShowPanelCommand(std::string panelId, engine::Handle<engine::SceneObject> camera, UIPanelDataPtr data,
                     engine::di::Container* container, bool showInstance);
    void Inject(engine::di::Container& container);

    // Raised when the template has loaded, before the panel is made.
    engine::Event<> PanelLoadedEvent;
    bool PanelLoaded() const { return m_panelLoaded; }

protected:
    void Begin() override;

private:
    void OnLoaded(bool ok, const std::string& templatePath);
    bool Check();

    engine::Handle<engine::SceneObject> m_camera;
    UIPanelDataPtr m_data;
    engine::di::Container* m_container;
    bool m_instant;
    bool m_panelLoaded = false;
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    engine::Handle<UIManager> m_uiManager;
    engine::Handle<PanelLayer> m_panelLayer;
};

// Hides the panel and, once it is hidden, unloads it: a hidden panel is always destroyed.
class HidePanelCommand : public PanelCommand {
public:
    using Factory = engine::di::Factory<HidePanelCommand, engine::Handle<UIPanel>, bool>;
    HidePanelCommand(engine::Handle<UIPanel> panel, bool hideInstance);
    void Inject(engine::di::Container& container);

protected:
    void Begin() override;

private:
    bool m_instant;
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    engine::Handle<UIManager> m_uiManager;
    std::shared_ptr<engine::di::Factory<UnloadPanelCommand, engine::Handle<UIPanel>>>
        m_unloadPanelCommandFactory;
};

// De-initialises the panel, takes it off its layer, destroys it and the layer if that was its last panel.
class UnloadPanelCommand : public PanelCommand {
public:
    using Factory = engine::di::Factory<UnloadPanelCommand, engine::Handle<UIPanel>>;
    explicit UnloadPanelCommand(engine::Handle<UIPanel> panel);
    void Inject(engine::di::Container& container);

protected:
    void Begin() override;

private:
    engine::Handle<UIManager> m_uiManager;
};

class UpdatePanelCommand : public PanelCommand {
public:
    using Factory = engine::di::Factory<UpdatePanelCommand, engine::Handle<UIPanel>, UIPanelDataPtr>;
    UpdatePanelCommand(engine::Handle<UIPanel> panel, UIPanelDataPtr data);

protected:
    void Begin() override;

private:
    UIPanelDataPtr m_uiPanelData;
};

// Brings a template into memory without making it.
class LoadPanelCommand : public PanelCommand {
public:
    using Factory = engine::di::Factory<LoadPanelCommand, std::string>;
    explicit LoadPanelCommand(std::string panelId);
    void Inject(engine::di::Container& container);

protected:
    void Begin() override;

private:
    std::shared_ptr<AssetsProvider> m_assetsProvider;
};

// Shows one panel in place of another: the hiding panel starts hiding as soon as the new panel's template
// has loaded (nobody waits for that hide); done when the new panel is shown.
class ChangePanelCommand : public PanelCommand {
public:
    using Factory = engine::di::Factory<ChangePanelCommand, engine::Handle<UIPanel>, std::string,
                                        engine::Handle<engine::SceneObject>, UIPanelDataPtr,
                                        engine::di::Container*, bool>;
    ChangePanelCommand(engine::Handle<UIPanel> hidingPanel, std::string showingPanelGuid,
                       engine::Handle<engine::SceneObject> camera, UIPanelDataPtr data,
                       engine::di::Container* injectContainer, bool isInstanceAnim);
    void Inject(engine::di::Container& container);

protected:
    void Begin() override;

private:
    engine::Handle<UIPanel> m_hidingPanel;
    std::string m_showingPanelGuid;
    engine::Handle<engine::SceneObject> m_camera;
    UIPanelDataPtr m_data;
    engine::di::Container* m_injectContainer;
    bool m_isInstanceAnim;
    std::shared_ptr<ShowPanelCommand::Factory> m_showPanelCommandFactory;
    std::shared_ptr<HidePanelCommand::Factory> m_hidePanelCommandFactory;
    engine::ScopedConnection m_loaded;
};

}  // namespace Zemra::Core::UI
