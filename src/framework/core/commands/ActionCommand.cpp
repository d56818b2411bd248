#include "framework/core/commands/ActionCommand.h"

#include <memory>

namespace Zemra::Core::Commands::custom {

void ActionCommand::Execute() {
    if (!m_action)
        return;
    struct Pending {
        std::shared_ptr<AbstractCommand> keep;
        ActionCommand* command;
    };
    auto pending = std::make_shared<Pending>(Pending{weak_from_this().lock(), this});
    m_action([pending](bool result) {
        ActionCommand* command = pending->command;
        if (!command)
            return;
        pending->command = nullptr;
        // Held here until the listeners have been told; the callback lets go of it afterwards.
        const std::shared_ptr<AbstractCommand> keep = std::move(pending->keep);
        command->OnCompleted(result);
    });
}

}  // namespace Zemra::Core::Commands::custom
