/*
 * Owns the container that scene components are injected from. Install fills it from three groups
 * of installers and builds it, while a subscription to SceneLoaded injects each scene as it loads.
 * The newest context becomes the current one and remembers its predecessor, which its destructor
 * puts back.
 */
#include "framework/core/context/ProjectContext.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/context/IInjectable.h"

namespace Zemra::Core {

namespace {
ProjectContext* g_current = nullptr;

void SortGroup(ProjectContext::InstallerList& list) {
    std::erase(list, nullptr);
    engine::di::SortByOrder(list);
}
}  // namespace

void InjectObject(engine::di::Container& container, engine::SceneObject& root) {
    root.Walk([&container](engine::SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (component->IsDestroyed())
                continue;
            if (auto* injectable = dynamic_cast<IInjectable*>(component.get()))
                injectable->Inject(container);
        }
        // Returning true keeps the walk going to the remaining objects.
        return true;
    });
}

ProjectContext::ProjectContext(engine::SceneManager* scenes) : m_previous(g_current) {
    g_current = this;
    if (scenes) {
        m_sceneLoaded = scenes->SceneLoaded.Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode) { InjectScene(scene); });
    }
}

ProjectContext::~ProjectContext() {
    // Disconnected first, so that no scene is injected from a disposed container.
    m_sceneLoaded.Disconnect();
    m_container.Dispose();
    // If a newer context has taken the slot, it is left there.
    if (g_current == this)
        g_current = m_previous;
}

ProjectContext* ProjectContext::TryCurrent() {
    return g_current;
}

bool ProjectContext::Install() {
    if (m_installed)
        return false;
    // Set before PreInstall is raised, so a listener calling Install again gets false instead of a
    // second run.
    m_installed = true;
    PreInstall.Raise(*this);
    // Order counts only within a group: an asset installer with order -5 still runs after a normal
    // one with order 10.
    for (InstallerList* group : {&m_normalInstallers, &m_assetInstallers, &m_templateInstallers}) {
        SortGroup(*group);
        m_container.InstallAll(*group);
    }
    m_container.Build();
    return true;
}

void ProjectContext::InjectScene(engine::Scene& scene) {
    const auto roots = scene.Roots();
    for (const auto& root : roots)
        InjectObject(m_container, *root);
}

}  // namespace Zemra::Core
