/*
 * Gives commands their default log name and the shared way to report completion to listeners.
 */
#include "framework/core/commands/AbstractCommand.h"

#include <typeindex>

#include "engine/di/Container.h"

namespace Zemra::Core::Commands {

std::string ICommand::ToString() const {
    // Dereferencing this makes typeid yield the derived class, not ICommand.
    std::string name = engine::di::detail::TypeName(typeid(*this));
    // The class's own name, as log lines name a command.
    const size_t scope = name.rfind("::");
    // For example, "custom::ActionCommand" becomes "ActionCommand"; the 2 skips the colons.
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

engine::Connection AbstractCommand::AddCompleted(CompletedListener listener) {
    return Completed.Subscribe(std::move(listener));
}

void AbstractCommand::RemoveCompleted(engine::Connection& listener) {
    listener.Disconnect();
}

void AbstractCommand::OnCompleted(bool result) {
    const std::shared_ptr<AbstractCommand> keep = weak_from_this().lock();
    // Set before the event is raised, so a listener that asks IsCompleted gets true.
    m_isCompleted = true;
    Completed.Raise(*this, result);
}

}  // namespace Zemra::Core::Commands
