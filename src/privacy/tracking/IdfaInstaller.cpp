#include "privacy/tracking/IdfaInstaller.h"

#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "framework/core/loader/IWaiter.h"
#include "privacy/tracking/IdfaController.h"
#include "privacy/tracking/IdfaWaiter.h"

namespace Zemra::Modules::Idfa {

void IdfaInstaller::InstallBindings(engine::di::Container& container) {
    // The project context is installed before the platform may exist: the setting decides then.
    engine::Platform* platform = engine::Platform::TryCurrent();
    const engine::PlatformId id =
        platform ? platform->Id() : engine::PlatformFromSettings(engine::GlobalSettings());
    if (id != engine::PlatformId::Ios)
        return;
    container.Bind<IdfaController>().AsSingle();
    container.Bind<Core::IWaiter>().To<IdfaWaiter>().AsSingle();
}

}  // namespace Zemra::Modules::Idfa
