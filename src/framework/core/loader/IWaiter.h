#pragma once
// A start-up waiter holds start-up back until some outside condition is met (the geo lookup, consent,
// the ad network's start, ...). The core loader runs every waiter bound to IWaiter one after another, in
// ascending Order, before the game scene loads.

#include <memory>

#include "framework/core/commands/AbstractCommand.h"
#include "framework/core/utils/IOrder.h"

namespace Zemra::Core {

class IWaiter : public IOrder {
public:
    // The command that completes when the waiter is done; none leaves the waiter out.
    virtual Commands::AbstractCommandPtr GetWaiter() = 0;
};

}  // namespace Zemra::Core
