#pragma once
// The first start-up waiter (Order -100): with a network, the geo lookup, and start-up goes on when it
// answers, whatever it says; without one, at once. It never fails.

#include <memory>

#include "framework/core/loader/AbstractWaiter.h"
#include "privacy/geo/IpApiService.h"

namespace Zemra::Modules::IpApi {

class IpApiWaiter : public Core::AbstractWaiter {
public:
    static constexpr int32_t ORDER = -100;

    void Inject(engine::di::Container& container);
    int32_t Order() const override { return ORDER; }

protected:
    void Execute() override;

private:
    std::shared_ptr<IpApiService> m_service;
};

}  // namespace Zemra::Modules::IpApi
