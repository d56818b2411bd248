#pragma once
// The UI installer: a component on a template named in "CoreLoaderConfigs" (templates/framework/ui/
// UIInstaller.json). Its bindings: the UI settings, the panel manager made from its template, the loading
// awaiter, the asset provider, the six panel-command factories, and the four panel signals.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "framework/core/context/TemplateInstaller.h"
#include "framework/ui/panels/CoreUIConfig.h"

namespace Zemra::Core::UI::Main {

class Installer : public Zemra::Core::TemplateInstaller {
    TITAN_CLASS(UIInstaller)
public:
    void Fields(engine::FieldVisitor& f) override {
        TemplateInstaller::Fields(f);
        f.Field("_uiManagerTemplate", m_uiManagerTemplate);
        f.Field("m_coreUIConfig", m_coreUIConfig);
    }
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::TemplateRef m_uiManagerTemplate;
    engine::Handle<CoreUIConfig> m_coreUIConfig;
};

}  // namespace Zemra::Core::UI::Main
