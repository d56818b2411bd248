/*
 * Binds one PrivacyPolicyManager under two types, so the waiter that shows the dialog and the
 * modules that read the answer share the same state.
 */
#include "privacy/consent/GdprSimpleInstaller.h"

#include "framework/core/loader/IWaiter.h"
#include "privacy/consent/GdprSimpleWaiter.h"
#include "privacy/consent/PrivacyPolicyManager.h"

namespace Zemra::Core::Utils::PrivacyPolicy {

void GdprSimpleInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<PrivacyPolicyManager, IConsentAnswer>().To<PrivacyPolicyManager>().AsSingle();
    container.Bind<IWaiter>().To<GdprSimpleWaiter>().AsSingle();
}

}  // namespace Zemra::Core::Utils::PrivacyPolicy
