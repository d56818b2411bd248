#pragma once
// Members all started at once, in the order added; the group succeeds once every member has succeeded.
// Each failing member is logged and reported as a failure of the group at once, while the others keep
// running; a group with a failed member never reports success.

#include <vector>

#include "engine/di/Container.h"
#include "framework/core/commands/MacroCommand.h"

namespace Modules::Core::Modules::Scripts::Commands {

class ParallelCommand : public MacroCommand {
public:
    using Factory = engine::di::Factory<ParallelCommand>;

    void Add(ICommandPtr command) override;
    void Execute() override;

    // Members added and not started, or started and not succeeded (a failed member stays).
    size_t PendingCount() const { return m_commands.size(); }

private:
    struct Member {
        ICommandPtr queued;  // owned until started; then it belongs to whatever completes it
        std::weak_ptr<ICommand> running;
        ICommand* identity = nullptr;
        engine::ScopedConnection listener;
    };
    void OnMemberCompleted(ICommand& member, bool result);

    std::vector<Member> m_commands;
};

}  // namespace Modules::Core::Modules::Scripts::Commands
