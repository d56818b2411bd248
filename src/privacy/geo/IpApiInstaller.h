#pragma once
// Installs the geo lookup: its address record (m_ipApiConfig, the name of an IpApiConfig record), the
// service (one per container) and the first start-up waiter. A missing record leaves the address to the
// "geo.url" setting.

#include "engine/core/Handle.h"
#include "framework/core/context/InstallerAsset.h"
#include "privacy/geo/IpApiConfig.h"

namespace Zemra::Modules::IpApi {

class IpApiInstaller : public Core::InstallerAsset {
    TITAN_CLASS(IpApiInstaller)
public:
    void Fields(engine::FieldVisitor& f) override {
        InstallerAsset::Fields(f);
        f.Field("m_ipApiConfig", m_ipApiConfig);
    }
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::Handle<IpApiConfig> m_ipApiConfig;
};

}  // namespace Zemra::Modules::IpApi
