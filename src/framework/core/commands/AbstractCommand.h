#pragma once
// The base of every command: IsCompleted and the Completed event, reported through OnCompleted.

#include <memory>

#include "engine/core/Event.h"
#include "framework/core/commands/ICommand.h"

namespace Zemra::Core::Commands {

class AbstractCommand : public ICommand, public std::enable_shared_from_this<AbstractCommand> {
public:
    engine::Connection AddCompleted(CompletedListener listener) override;
    void RemoveCompleted(engine::Connection& listener) override;
    void Execute() override = 0;

    // False when made; true from the first completion report on, success or failure.
    bool IsCompleted() const { return m_isCompleted; }
    void SetIsCompleted(bool completed) { m_isCompleted = completed; }

    engine::Event<ICommand&, bool> Completed;

protected:
    // Sets IsCompleted, then tells the listeners. The command stays alive until they have been told,
    // even when the last of them lets go of it.
    void OnCompleted(bool result);

private:
    bool m_isCompleted = false;
};

using AbstractCommandPtr = std::shared_ptr<AbstractCommand>;

}  // namespace Zemra::Core::Commands
