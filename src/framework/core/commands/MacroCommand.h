/*
 * Gives composites a common interface, so a caller can Add members and Execute without knowing how
 * they will be run. An enum names the kinds, and its table lets engine code translate between
 * names and numbers.
 */
#pragma once
// A command made of other commands, added before it is executed.

#include <cstdint>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "framework/core/commands/AbstractCommand.h"

namespace Modules::Core::Modules::Scripts::Commands {

using Zemra::Core::Commands::AbstractCommand;
using Zemra::Core::Commands::ICommand;
using Zemra::Core::Commands::ICommandPtr;

enum class MacroCommandType : int32_t { Sequence = 0, Parallel = 1 };

class MacroCommand : public AbstractCommand {
public:
    virtual void Add(ICommandPtr command) = 0;
};

using MacroCommandPtr = std::shared_ptr<MacroCommand>;

}  // namespace Modules::Core::Modules::Scripts::Commands

// Repeats the enumerators by hand; a new kind needs an entry here and a case in
// CustomMacroCommandsFactory::Create.
template <>
struct engine::EnumInfo<Modules::Core::Modules::Scripts::Commands::MacroCommandType> {
    static constexpr std::string_view kName = "MacroCommandType";
    static constexpr EnumEntry kEntries[] = {{"Sequence", 0}, {"Parallel", 1}};
};
