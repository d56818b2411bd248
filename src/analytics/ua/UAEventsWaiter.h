#pragma once
// Starts the user-acquisition milestones during start-up (Order -60, after consent) and lets start-up go on.

#include <memory>

#include "framework/core/loader/AbstractWaiter.h"

namespace Zemra::Core::Analytics {

class UAEventsController;

class UAEventsWaiter : public Zemra::Core::AbstractWaiter {
public:
    static constexpr int32_t ORDER = -60;

    int32_t Order() const override { return ORDER; }
    void Inject(engine::di::Container& container);

protected:
    void Execute() override;

private:
    std::shared_ptr<UAEventsController> m_controller;
};

}  // namespace Zemra::Core::Analytics
