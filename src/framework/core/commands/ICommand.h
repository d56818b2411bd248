#pragma once
// The contract of every asynchronous step of the framework: started once, it later reports exactly once,
// through Completed, whether it succeeded.
//
// Ownership: commands live in shared pointers. One that has not started belongs to whoever made it (a
// composite owns its queued members). One that runs belongs to whatever will complete it: a pending
// callback, a frame check, a member's Completed listener (so a running composite is kept by its running
// members). A listener holds its command only while it is subscribed, so a command that completes after
// its listener went away calls nobody.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace Zemra::Core::Commands {

class ICommand {
public:
    // The command that completed and whether it succeeded.
    using CompletedListener = std::function<void(ICommand& command, bool result)>;

    virtual ~ICommand() = default;
    virtual engine::Connection AddCompleted(CompletedListener listener) = 0;
    virtual void RemoveCompleted(engine::Connection& listener) = 0;
    virtual void Execute() = 0;

    // The command's text form in log lines: its class name unless it gives another.
    virtual std::string ToString() const;
};

using ICommandPtr = std::shared_ptr<ICommand>;

}  // namespace Zemra::Core::Commands
