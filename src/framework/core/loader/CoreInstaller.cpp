/*
 * Binds the framework's core services and arranges the project context's installer lists before
 * they are installed. ProjectContextRegistration subscribes the arrangement to PreInstall, so it
 * must run before ProjectContext::Install. The arrangement puts the two core installers in front
 * and collects the asset and template installers named by the configs record. Stand-by bindings
 * wait in one static list, which CoreInstaller runs against the container.
 */
#include "framework/core/loader/CoreInstaller.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/di/SignalBus.h"
#include "framework/core/commands/ActionCommand.h"
#include "framework/core/commands/MacroCommandsFactory.h"
#include "framework/core/context/ProjectContext.h"
#include "framework/core/context/TemplateInstaller.h"
#include "framework/core/loader/AppSubLoadersController.h"
#include "framework/core/loader/CoreLoaderConfigs.h"
#include "framework/core/loader/WaitersController.h"
#include "framework/core/storage/Storage.h"

namespace Zemra::Core {

namespace {

using namespace Modules::Core::Modules::Scripts::Commands;
using Commands::custom::ActionCommand;

// A static inside a function is made on first use, so AddStandBy also works while other static
// objects are still being initialised.
std::vector<CoreInstaller::StandBy>& StandBys() {
    static std::vector<CoreInstaller::StandBy> standBys;
    return standBys;
}

}  // namespace

void CoreInstaller::AddStandBy(StandBy standBy) {
    // An empty std::function would throw when InstallBindings calls it, so it is not stored.
    if (standBy)
        StandBys().push_back(std::move(standBy));
}

void CoreInstaller::ClearStandBys() {
    StandBys().clear();
}

void CoreInstaller::InstallBindings(engine::di::Container& container) {
    engine::di::InstallSignalBus(container);
    // The lambda resolves the two command factories only when the object is made, so they can be
    // bound after it.
    container.Bind<MacroCommandsFactory>()
        .FromMethod<CustomMacroCommandsFactory>([](engine::di::Container& c) {
            return std::make_shared<CustomMacroCommandsFactory>(c.Resolve<SequenceCommand::Factory>(),
                                                                c.Resolve<ParallelCommand::Factory>());
        })
        .AsSingle();
    container.Bind<SequenceCommand::Factory>().AsSingle();
    container.Bind<ParallelCommand::Factory>().AsSingle();
    container.Bind<IStorage>().To<Storage>().AsSingle();
    container.Bind<ActionCommand::Factory>().AsSingle();
    // Stand-bys run last and in the order added, when the core bindings are already in place.
    for (const auto& standBy : StandBys())
        standBy(container);
}

void CoreLoadingInstaller::InstallBindings(engine::di::Container& container) {
    // One WaitersController answers to all three types; the IInitializable binding is what gets it
    // initialised by the container's Build().
    container.Bind<IWaitersController, WaitersController, engine::di::IInitializable>()
        .To<WaitersController>()
        .AsSingle()
        .NonLazy();
    container.Bind<AppSubLoadersController>().AsSingle().NonLazy();
    container.Bind<bool>().WithId(WaitersController::AUTO_START_WAITERS_ID).FromInstance(false);
}

void CoreLoadingInstaller::ProjectContextRegistration(ProjectContext& context) {
    context.PreInstall.Subscribe(&CoreLoadingInstaller::OnPreInstallProjectContext);
}

void CoreLoadingInstaller::OnPreInstallProjectContext(ProjectContext& context) {
    auto& normal = context.NormalInstallers();
    // The second insert goes in front of the first, so CoreInstaller leads. Their orders, INT_MIN
    // and INT_MIN + 1, keep that place when Install sorts the group.
    normal.insert(normal.begin(), std::make_shared<CoreLoadingInstaller>());
    normal.insert(normal.begin(), std::make_shared<CoreInstaller>());

    std::shared_ptr<CoreLoaderConfigs> configs = CoreLoaderConfigs::Load();
    if (!configs) {
        engine::log::Error(std::string("CoreLoader: the resource \"") + CoreLoaderConfigs::RESOURCE_NAME +
                           "\" is missing or broken; starting with the core installers only");
        return;
    }
    context.AssetInstallers().push_back(configs);
    for (const auto& installer : configs->Installers()) {
        // An entry that cannot be resolved is logged and passed over; the rest are still added.
        // The casts step down from the base pointer of shared_from_this, so the list shares
        // ownership of the asset.
        if (InstallerAsset* asset = installer.Get())
            context.AssetInstallers().push_back(std::static_pointer_cast<InstallerAsset>(
                std::static_pointer_cast<engine::Asset>(asset->shared_from_this())));
        else
            engine::log::Error(
                "CoreLoader: an installer listed in \"CoreLoaderConfigs\" could not be loaded");
    }
    for (const auto& ref : configs->TemplateInstallers()) {
        // This runs before Install has installed anything, so these components cannot count on the
        // installers' bindings when they are injected.
        engine::SceneObject* object = InstantiatePersistent(context.Container(), ref);
        if (!object)
            continue;
        const auto installers = object->GetComponents<TemplateInstaller>();
        if (installers.empty())
            engine::log::Error("CoreLoader: the template '" + ref.path + "' has no installer at its root");
        // One root may carry several installers; each joins the group and is sorted by its own
        // Order.
        for (TemplateInstaller* installer : installers)
            context.TemplateInstallers().push_back(std::static_pointer_cast<TemplateInstaller>(
                std::static_pointer_cast<engine::Component>(installer->shared_from_this())));
    }
}

}  // namespace Zemra::Core
