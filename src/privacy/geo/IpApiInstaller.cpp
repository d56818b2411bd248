/*
 * Binds the address record, the lookup service and its start-up waiter into one container.
 */
#include "privacy/geo/IpApiInstaller.h"

#include "framework/core/loader/IWaiter.h"
#include "privacy/geo/IpApiService.h"
#include "privacy/geo/IpApiWaiter.h"

namespace Zemra::Modules::IpApi {

void IpApiInstaller::InstallBindings(engine::di::Container& container) {
    std::shared_ptr<IpApiConfig> config;
    // shared_from_this joins the record's existing ownership; a separate shared_ptr made from the
    // raw pointer would delete it twice.
    if (IpApiConfig* record = m_ipApiConfig.Get())
        config = std::static_pointer_cast<IpApiConfig>(record->shared_from_this());
    else
        config = std::make_shared<IpApiConfig>();
    container.Bind<IpApiConfig>().FromInstance(config);
    container.Bind<IpApiService>().AsSingle();
    container.Bind<Core::IWaiter>().To<IpApiWaiter>().AsSingle();
}

}  // namespace Zemra::Modules::IpApi
