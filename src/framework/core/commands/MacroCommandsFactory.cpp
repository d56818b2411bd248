/*
 * Picks the injected factory that matches the requested type and returns its new command, or null
 * when that factory was not supplied.
 */
#include "framework/core/commands/MacroCommandsFactory.h"

namespace Modules::Core::Modules::Scripts::Commands {

MacroCommandPtr CustomMacroCommandsFactory::Create(MacroCommandType commandType) {
    switch (commandType) {
        case MacroCommandType::Sequence:
            return m_sequenceCommandFactory ? m_sequenceCommandFactory->Create() : nullptr;
        case MacroCommandType::Parallel:
            return m_parallelCommandFactory ? m_parallelCommandFactory->Create() : nullptr;
    }
    // Reached only by a number outside the enum, such as 2 cast to the type.
    return nullptr;
}

}  // namespace Modules::Core::Modules::Scripts::Commands
