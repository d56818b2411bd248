/*
 * Starts the members in one pass, then lets their completion reports shrink the list. Each success
 * erases its member, and the erase that empties the list completes the group. A failed member is
 * left in place, which is what rules out a later success.
 */
#include "framework/core/commands/ParallelCommand.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Modules::Core::Modules::Scripts::Commands {

void ParallelCommand::Add(ICommandPtr command) {
    if (!command)
        return;
    Member member;
    // The raw pointer is a key for comparison, still usable after the owning pointer has been
    // moved out.
    member.identity = command.get();
    member.queued = std::move(command);
    m_commands.push_back(std::move(member));
}

void ParallelCommand::Execute() {
    if (m_commands.empty()) {
        OnCompleted(true);
        return;
    }
    // Each listener captures this pointer, so the group lives as long as a member is still
    // subscribed.
    std::shared_ptr<AbstractCommand> self = weak_from_this().lock();
    // Members that finish at once leave the list while it is walked: walk a copy of the identities.
    std::vector<ICommand*> order;
    for (const Member& m : m_commands)
        order.push_back(m.identity);
    for (ICommand* identity : order) {
        auto it = std::find_if(m_commands.begin(), m_commands.end(),
                               [identity](const Member& m) { return m.identity == identity; });
        if (it == m_commands.end() || !it->queued)
            continue;
        // The local pointer keeps the member alive through Execute. A member that finishes inside
        // that call erases its own entry, so the iterator must not be used afterwards.
        ICommandPtr command = std::move(it->queued);
        it->running = command;
        it->listener =
            command->AddCompleted([this, self](ICommand& m, bool result) { OnMemberCompleted(m, result); });
        command->Execute();
    }
}

void ParallelCommand::OnMemberCompleted(ICommand& member, bool result) {
    // Disconnecting may drop the last listener holding this group, so it is held until the method
    // returns.
    const std::shared_ptr<AbstractCommand> keep = weak_from_this().lock();
    auto it = std::find_if(m_commands.begin(), m_commands.end(),
                           [&member](const Member& m) { return m.identity == &member; });
    if (it == m_commands.end())
        return;
    it->listener.Disconnect();
    if (!result) {
        engine::log::Error("Error on execute command " + member.ToString() + ". Parallel command failed.");
        OnCompleted(false);
        return;
    }
    m_commands.erase(it);
    // Members not yet started still count. If the first of two finishes inside Execute, the size
    // goes from 2 to 1 and the group waits for the second.
    if (m_commands.empty())
        OnCompleted(true);
}

}  // namespace Modules::Core::Modules::Scripts::Commands
