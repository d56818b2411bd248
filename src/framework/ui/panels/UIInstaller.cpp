/*
 * Fills the container with what the panel layer needs: settings, the manager, a loading awaiter,
 * the asset provider and one factory per panel command, then declares the panel signals on a bus
 * that must already be bound. The manager's Inject resolves all six factories from the container
 * it is given, so none of those bindings can be dropped on its own.
 */
#include "framework/ui/panels/UIInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "framework/ui/commands/PanelCommands.h"
#include "framework/ui/panels/AssetsProvider.h"
#include "framework/ui/panels/PanelSignals.h"
#include "framework/ui/panels/UIManager.h"
#include "framework/ui/popups/UILoadingAwaiter.h"

namespace Zemra::Core::UI::Main {

void Installer::InstallBindings(engine::di::Container& container) {
    std::shared_ptr<CoreUIConfig> config;
    // An assigned asset is bound as shared ownership of that same object, not as a copy; without
    // one, default settings are bound instead.
    if (CoreUIConfig* asset = m_coreUIConfig.Get())
        config = std::static_pointer_cast<CoreUIConfig>(
            std::static_pointer_cast<engine::Asset>(asset->shared_from_this()));
    else
        config = std::make_shared<CoreUIConfig>();
    container.Bind<CoreUIConfig>().FromInstance(config);

    // Copied to a local so the lambda owns its template reference and does not depend on this
    // installer when it runs.
    engine::TemplateRef managerTemplate = m_uiManagerTemplate;
    container.Bind<UIManager, engine::di::IInitializable>()
        .FromMethod<UIManager>([managerTemplate](engine::di::Container& c) {
            return ComponentFromTemplate<UIManager>(c, managerTemplate);
        })
        .AsSingle()
        .NonLazy();
    container.Bind<Modules::Core::UI::UILoadingAwaiter>().AsSingle().NonLazy();
    container.Bind<AssetsProvider>().AsSingle();

    container.Bind<LoadPanelCommand::Factory>().AsSingle();
    container.Bind<ShowPanelCommand::Factory>().AsSingle();
    container.Bind<HidePanelCommand::Factory>().AsSingle();
    container.Bind<UnloadPanelCommand::Factory>().AsSingle();
    container.Bind<ChangePanelCommand::Factory>().AsSingle();
    container.Bind<UpdatePanelCommand::Factory>().AsSingle();

    auto bus = container.TryResolve<engine::di::SignalBus>();
    if (!bus) {
        engine::log::Error("UIInstaller: no signal bus is bound (the core installer runs first)");
        return;
    }
    bus->DeclareSignal<ShowPanelSignal>();
    bus->DeclareSignal<HidePanelSignal>();
    bus->DeclareSignal<StartHidePanelSignal>();
    bus->DeclareSignal<StartShowPanelSignal>();
}

}  // namespace Zemra::Core::UI::Main
