/*
 * RunNext starts the front member, and OnMemberCompleted calls RunNext again after a success. The
 * two alternate until the queue is empty, which is success, or a member fails.
 */
#include "framework/core/commands/SequenceCommand.h"

#include "engine/core/Log.h"

namespace Modules::Core::Modules::Scripts::Commands {

void SequenceCommand::Add(ICommandPtr command) {
    if (command)
        m_commands.push_back(std::move(command));
}

void SequenceCommand::Execute() {
    RunNext();
}

void SequenceCommand::RunNext() {
    if (m_commands.empty()) {
        OnCompleted(true);
        return;
    }
    // Taken off the queue before it runs, because a member completing inside Execute re-enters
    // RunNext, which must find the following one in front.
    ICommandPtr member = std::move(m_commands.front());
    m_commands.pop_front();
    m_current = member;
    std::shared_ptr<AbstractCommand> self = weak_from_this().lock();
    // Subscribed before Execute, or an immediate completion would go unheard and the sequence
    // would stall.
    m_currentListener =
        member->AddCompleted([this, self](ICommand& m, bool result) { OnMemberCompleted(m, result); });
    member->Execute();
}

void SequenceCommand::OnMemberCompleted(ICommand& member, bool result) {
    // Detaching drops the listener that held this sequence; keep it until the step is done.
    const std::shared_ptr<AbstractCommand> keep = weak_from_this().lock();
    // Must come before RunNext, which stores the next member's connection in this same field.
    m_currentListener.Disconnect();
    m_current.reset();
    if (result) {
        RunNext();
        return;
    }
    engine::log::Error("Error on execute command " + member.ToString() + ". Sequence command failed.");
    OnCompleted(false);
}

}  // namespace Modules::Core::Modules::Scripts::Commands
