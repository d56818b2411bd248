#pragma once
// The consent start-up waiter (Order -70, after the geo lookup): asks for consent in the European list's
// countries and in California, and whenever there is no network to look the location up; start-up waits
// until the dialog is dealt with. Elsewhere, and when the lookup failed while online, it completes at
// once. Every way it completes ends its subscription.

#include <memory>

#include "engine/core/Event.h"
#include "framework/core/loader/AbstractWaiter.h"
#include "privacy/consent/PrivacyPolicyManager.h"
#include "privacy/geo/IpApiService.h"

namespace Zemra::Core::Utils::PrivacyPolicy {

class GdprSimpleWaiter : public AbstractWaiter {
public:
    static constexpr int32_t ORDER = -70;

    ~GdprSimpleWaiter() override { m_closed.Disconnect(); }
    void Inject(engine::di::Container& container);
    int32_t Order() const override { return ORDER; }

protected:
    void Execute() override;

private:
    void OnGdprPopupClosed();
    bool HasInternet() const;

    std::shared_ptr<PrivacyPolicyManager> m_privacyPolicyManager;
    std::shared_ptr<Modules::IpApi::IpApiService> m_ipApiService;
    engine::Connection m_closed;
};

}  // namespace Zemra::Core::Utils::PrivacyPolicy
