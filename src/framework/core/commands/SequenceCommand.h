#pragma once
// Members run one after another; the first failure stops the sequence (the members still queued never
// run) and is its result. A member that completes inside its own Execute makes the sequence go on at once,
// within that call.

#include <deque>

#include "engine/di/Container.h"
#include "framework/core/commands/MacroCommand.h"

namespace Modules::Core::Modules::Scripts::Commands {

class SequenceCommand : public MacroCommand {
public:
    using Factory = engine::di::Factory<SequenceCommand>;

    void Add(ICommandPtr command) override;
    void Execute() override;

    // The members not yet run.
    size_t QueuedCount() const { return m_commands.size(); }

private:
    void RunNext();
    void OnMemberCompleted(ICommand& member, bool result);

    std::deque<ICommandPtr> m_commands;
    // The running member belongs to whatever completes it; its listener keeps this sequence alive.
    std::weak_ptr<ICommand> m_current;
    engine::ScopedConnection m_currentListener;
};

}  // namespace Modules::Core::Modules::Scripts::Commands
