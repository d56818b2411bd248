#pragma once
// The framework's core bindings, installed first: the signal bus, the command factories, the JSON store,
// and the stand-by services that module installers replace where they provide the real one (the ads and
// analytics modules add theirs with AddStandBy when their classes are registered).

#include <climits>
#include <functional>

#include "engine/di/Container.h"

namespace Zemra::Core {

class CoreInstaller : public engine::di::Installer {
public:
    int Order() const override { return INT_MIN; }
    void InstallBindings(engine::di::Container& container) override;

    // Adds a stand-by binding made with the core ones (`container.Bind<IAds>().To<AdsSimulator>()
    // .AsCached()`); a module installer later replaces it with Rebind.
    using StandBy = std::function<void(engine::di::Container&)>;
    static void AddStandBy(StandBy standBy);
    static void ClearStandBys();

    // Starts the debug console (nothing in this build calls it).
    static void InitDebug() {}
};

// The loading bindings, installed second: the waiters' and sub-loaders' controllers, made at once, and
// AutoStart false, so the waiters' sequence is made when the core loader asks for it. Its
// ProjectContextRegistration hooks the arrangement of the project context's installer lists.
class ProjectContext;

class CoreLoadingInstaller : public engine::di::Installer {
public:
    int Order() const override { return INT_MIN + 1; }
    void InstallBindings(engine::di::Container& container) override;

    // Run once when the program starts, before the project context is installed.
    static void ProjectContextRegistration(ProjectContext& context);
    // The arrangement: the core installers first among the normal ones; "CoreLoaderConfigs" and the
    // asset installers it names joined to the asset group; its template installers made and joined to
    // the template group. A missing resource is logged and start-up goes on with the core installers.
    static void OnPreInstallProjectContext(ProjectContext& context);
};

}  // namespace Zemra::Core
