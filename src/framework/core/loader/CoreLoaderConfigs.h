#pragma once
// The resource "CoreLoaderConfigs" (assets/data/framework/CoreLoaderConfigs.json): which module
// installers a build has, and so which waiters run at start-up.
//   "m_installers":         names of asset installers (InstallerAsset records)
//   "m_templateInstallers": templates whose root carries TemplateInstaller components
// Itself an asset installer (Order -100) that binds itself.

#include <memory>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "framework/core/context/InstallerAsset.h"

namespace Zemra::Core {

class CoreLoaderConfigs : public InstallerAsset {
    TITAN_CLASS(CoreLoaderConfigs)
public:
    static constexpr const char* RESOURCE_NAME = "CoreLoaderConfigs";

    CoreLoaderConfigs() { m_order = -100; }
    void Fields(engine::FieldVisitor& f) override {
        InstallerAsset::Fields(f);
        f.Field("m_installers", m_installers);
        f.Field("m_templateInstallers", m_templateInstallers);
    }
    void InstallBindings(engine::di::Container& container) override;

    // The resource, or null (logged by the asset library) when it is missing or broken.
    static std::shared_ptr<CoreLoaderConfigs> Load();

    const std::vector<engine::Handle<InstallerAsset>>& Installers() const { return m_installers; }
    const std::vector<engine::TemplateRef>& TemplateInstallers() const { return m_templateInstallers; }

private:
    std::vector<engine::Handle<InstallerAsset>> m_installers;
    std::vector<engine::TemplateRef> m_templateInstallers;
};

}  // namespace Zemra::Core
