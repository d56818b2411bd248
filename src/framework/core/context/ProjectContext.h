#pragma once
// The project-wide dependency-injection container and the installers that fill it, built once when the
// program starts, before the start-up scene loads.
//
// Installers come in three groups, installed in this order, each group sorted by Order (lower first,
// equal orders keep their places), so a later installer's Rebind replaces an earlier binding:
//   1 normal installers  (code: the framework's core installers, then any added by the program)
//   2 asset installers   (data records that are installers: "CoreLoaderConfigs" and those it names)
//   3 template installers (installer components on templates that "CoreLoaderConfigs" names)
// Before installing, PreInstall lets the framework arrange the lists (CoreLoadingInstaller hooks it).
// Then Build() makes the NonLazy objects and initialises the IInitializable ones.
//
// Every scene the scene manager loads afterwards has its IInjectable components injected from the
// container right after it is built (before any OnStart).

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/di/Container.h"

namespace engine {
class Engine;
class Scene;
class SceneManager;
}  // namespace engine

namespace Zemra::Core {

class ProjectContext {
public:
    using InstallerList = std::vector<std::shared_ptr<engine::di::Installer>>;

    // `scenes` (optional) is watched for loaded scenes to inject.
    explicit ProjectContext(engine::SceneManager* scenes = nullptr);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    // The context made last and still alive.
    static ProjectContext* TryCurrent();

    engine::di::Container& Container() { return m_container; }
    InstallerList& NormalInstallers() { return m_normalInstallers; }
    InstallerList& AssetInstallers() { return m_assetInstallers; }
    InstallerList& TemplateInstallers() { return m_templateInstallers; }

    // Raised once, by Install, before anything is installed.
    engine::Event<ProjectContext&> PreInstall;

    // Arranges, sorts and installs the three groups, then builds the container. Once; false when it ran.
    bool Install();
    bool IsInstalled() const { return m_installed; }

    // Injects the IInjectable components of a scene (done for every scene loaded through `scenes`).
    void InjectScene(engine::Scene& scene);

private:
    engine::di::Container m_container;
    InstallerList m_normalInstallers;
    InstallerList m_assetInstallers;
    InstallerList m_templateInstallers;
    bool m_installed = false;
    engine::ScopedConnection m_sceneLoaded;
    ProjectContext* m_previous = nullptr;
};

}  // namespace Zemra::Core
