/*
 * Gathers the bound waiters and chains their commands into one sequence. Inject has to come before
 * Init, since GetWaitersLoader needs the factory and the list it fills. Building the sequence does
 * not execute it; that is left to whoever takes the command.
 */
#include "framework/core/loader/WaitersController.h"

#include "engine/core/Log.h"
#include "framework/core/utils/IOrder.h"

namespace Zemra::Core {

using Modules::Core::Modules::Scripts::Commands::MacroCommandType;

void WaitersController::Inject(engine::di::Container& container) {
    // Without a binding for this id AutoStart keeps its default, true.
    if (auto autoStart = container.TryResolve<bool>(AUTO_START_WAITERS_ID))
        AutoStart = *autoStart;
    Waiters = container.ResolveAll<IWaiter>();
    MacroCommandsFactory =
        container.Resolve<Modules::Core::Modules::Scripts::Commands::MacroCommandsFactory>();
}

void WaitersController::Init() {
    if (AutoStart)
        GetWaitersLoader();
}

Commands::AbstractCommandPtr WaitersController::GetWaitersLoader() {
    if (m_waitersLoader) {
        engine::log::Info("Return existing waiter");
        return m_waitersLoader;
    }
    auto sequence = MacroCommandsFactory ? MacroCommandsFactory->Create(MacroCommandType::Sequence) : nullptr;
    if (!sequence) {
        engine::log::Error(
            "WaitersController: no sequence command could be made; start-up waits for nothing");
        // Nothing is cached here, so a later call tries again.
        return nullptr;
    }
    // A copy is sorted, so the public Waiters list keeps its binding order.
    std::vector<std::shared_ptr<IWaiter>> waiters = Waiters;
    OrderExtension::SortByOrder(waiters);
    for (const auto& waiter : waiters) {
        if (!waiter)
            continue;
        auto command = waiter->GetWaiter();
        if (!command)
            continue;
        // The sequence names only the command; say which waiter it was, since the rest will not run.
        const std::string name = engine::di::detail::TypeName(typeid(*waiter));
        const int32_t order = waiter->Order();
        // Attached before the command is moved into the sequence. Name and order are captured by
        // value because the callback can run long after this loop has ended.
        command->AddCompleted([name, order](Commands::ICommand&, bool result) {
            if (!result)
                engine::log::Error("Start-up waiter " + name + " (Order " + std::to_string(order) +
                                   ") failed; the waiters after it do not run");
        });
        sequence->Add(std::move(command));
    }
    // Cached even when no waiter gave a command; the sequence is then empty.
    m_waitersLoader = sequence;
    return m_waitersLoader;
}

}  // namespace Zemra::Core
