#pragma once
// Makes composite commands by type. The container binds MacroCommandsFactory to
// CustomMacroCommandsFactory, which asks the sequence and parallel factories for fresh, wired objects.

#include <memory>

#include "framework/core/commands/ParallelCommand.h"
#include "framework/core/commands/SequenceCommand.h"

namespace Modules::Core::Modules::Scripts::Commands {

class MacroCommandsFactory {
public:
    virtual ~MacroCommandsFactory() = default;
    // None for a type that names no composite.
    virtual MacroCommandPtr Create(MacroCommandType commandType) = 0;
};

class CustomMacroCommandsFactory : public MacroCommandsFactory {
public:
    CustomMacroCommandsFactory(std::shared_ptr<SequenceCommand::Factory> sequenceCommandFactory,
                               std::shared_ptr<ParallelCommand::Factory> parallelCommandFactory)
        : m_sequenceCommandFactory(std::move(sequenceCommandFactory)),
          m_parallelCommandFactory(std::move(parallelCommandFactory)) {}

    MacroCommandPtr Create(MacroCommandType commandType) override;

private:
    std::shared_ptr<SequenceCommand::Factory> m_sequenceCommandFactory;
    std::shared_ptr<ParallelCommand::Factory> m_parallelCommandFactory;
};

}  // namespace Modules::Core::Modules::Scripts::Commands
