#pragma once
// The tracking-authorisation start-up waiter (Order -90, iOS only): done once the controller's step is
// complete, which ShowRequest makes it at once.

#include <memory>

#include "engine/reactive/Disposable.h"
#include "framework/core/loader/AbstractWaiter.h"
#include "privacy/tracking/IdfaController.h"

namespace Zemra::Modules::Idfa {

class IdfaWaiter : public Core::AbstractWaiter {
public:
    static constexpr int32_t ORDER = -90;

    ~IdfaWaiter() override { m_completed.Dispose(); }
    void Inject(engine::di::Container& container);
    int32_t Order() const override { return ORDER; }

protected:
    void Execute() override;

private:
    std::shared_ptr<IdfaController> m_controller;
    engine::Disposable m_completed;
};

}  // namespace Zemra::Modules::Idfa
