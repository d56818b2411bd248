#pragma once
// Installs the tracking-authorisation step, on iOS only ("platform": "ios"): IdfaController (one per
// container) and its start-up waiter. Elsewhere it binds nothing, so start-up has no tracking step.

#include "framework/core/context/InstallerAsset.h"

namespace Zemra::Modules::Idfa {

class IdfaInstaller : public Core::InstallerAsset {
    TITAN_CLASS(IdfaInstaller)
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Zemra::Modules::Idfa
