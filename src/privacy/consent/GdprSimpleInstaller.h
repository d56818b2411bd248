#pragma once
// Installs the framework consent step: PrivacyPolicyManager (one per container, also bound as
// IConsentAnswer for the ad modules) and the consent start-up waiter.

#include "framework/core/context/InstallerAsset.h"

namespace Zemra::Core::Utils::PrivacyPolicy {

class GdprSimpleInstaller : public InstallerAsset {
    TITAN_CLASS(GdprSimpleInstaller)
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Zemra::Core::Utils::PrivacyPolicy
