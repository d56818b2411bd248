#pragma once
// Debug switches for the start-up, so the loading display can be seen and shot at each stage:
//   "debug.startup_wait_seconds"  a waiter that holds the 25 % stage that long
//   "debug.startup_load_seconds"  a sub-loader that fills 55 % to 100 % over that long
// Both off (0) unless set. Listed in "CoreLoaderConfigs" like any module installer.

#include "framework/core/context/InstallerAsset.h"

namespace Zemra::Core {

class StartupDebugInstaller : public InstallerAsset {
    TITAN_CLASS(StartupDebugInstaller)
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Zemra::Core
