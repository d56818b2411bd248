#pragma once
// Installers that live as components on templates (the component-template group of the project
// context). The project context makes each listed template once, kept across scene loads, and installs
// every TemplateInstaller component on its root.
//
// TemplateInstallerOf<T, Interfaces...> binds a component T and the given interfaces to the T of one
// new instance of its template (`m_template`), made once, when the container is built.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"

namespace Zemra::Core {

class TemplateInstaller : public engine::Behaviour, public engine::di::Installer {
    TITAN_INTERFACE(TemplateInstaller)
public:
    std::string_view ClassName() const override { return kClassName; }
    void Fields(engine::FieldVisitor& f) override { f.Field("m_order", m_order); }
    int Order() const override { return m_order; }

protected:
    int m_order = 0;
};

// The component of class T on a new instance of `ref`, kept across scene loads and injected from
// `container`; null (logged) when the template cannot be made or has no T.
engine::SceneObject* InstantiatePersistent(engine::di::Container& container, const engine::TemplateRef& ref);

template <typename T>
std::shared_ptr<T> ComponentFromTemplate(engine::di::Container& container, const engine::TemplateRef& ref);

template <typename T, typename... Interfaces>
class TemplateInstallerOf : public TemplateInstaller {
public:
    void Fields(engine::FieldVisitor& f) override {
        TemplateInstaller::Fields(f);
        f.Field("m_template", m_template);
    }
    void InstallBindings(engine::di::Container& container) override {
        engine::TemplateRef ref = m_template;
        container.Bind<T, Interfaces...>()
            .template FromMethod<T>(
                [ref](engine::di::Container& c) { return ComponentFromTemplate<T>(c, ref); })
            .AsSingle()
            .NonLazy();
    }
    void SetTemplate(engine::TemplateRef ref) { m_template = std::move(ref); }

protected:
    engine::TemplateRef m_template;
};

void LogTemplateWithout(const engine::TemplateRef& ref, std::string_view className);

template <typename T>
std::shared_ptr<T> ComponentFromTemplate(engine::di::Container& container, const engine::TemplateRef& ref) {
    engine::SceneObject* object = InstantiatePersistent(container, ref);
    if (!object)
        return nullptr;
    T* component = object->GetComponent<T>();
    if (!component) {
        LogTemplateWithout(ref, T::kClassName);
        return nullptr;
    }
    return std::static_pointer_cast<T>(static_cast<engine::Component*>(component)->shared_from_this());
}

}  // namespace Zemra::Core
