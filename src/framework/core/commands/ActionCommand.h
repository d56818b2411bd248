#pragma once
// Lets any routine with a "done" callback join a chain: Execute hands the action a completion callback;
// calling it with a bool completes the command with that result. Made without an action, it never
// completes. The completion callback holds the command until it has been called (once; later calls do
// nothing), so whoever keeps the callback keeps the command alive.

#include <functional>

#include "engine/di/Container.h"
#include "framework/core/commands/AbstractCommand.h"

namespace Zemra::Core::Commands::custom {

class ActionCommand : public AbstractCommand {
public:
    using Completion = std::function<void(bool result)>;
    using Action = std::function<void(Completion complete)>;
    using Factory = engine::di::Factory<ActionCommand, Action>;

    explicit ActionCommand(Action action) : m_action(std::move(action)) {}
    void Execute() override;

private:
    Action m_action;
};

}  // namespace Zemra::Core::Commands::custom
