#pragma once
// Runs every waiter bound to IWaiter as one sequence, in ascending Order (the first failure stops it and
// is logged by the sequence). The sequence is made once per run: asking again returns the same command.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "framework/core/commands/MacroCommandsFactory.h"
#include "framework/core/loader/IWaiter.h"

namespace Zemra::Core {

class IWaitersController {
public:
    virtual ~IWaitersController() = default;
    virtual Commands::AbstractCommandPtr GetWaitersLoader() = 0;
};

class WaitersController : public IWaitersController, public engine::di::IInitializable {
public:
    static constexpr const char* AUTO_START_WAITERS_ID = "AutoStartWaiters";

    void Inject(engine::di::Container& container);
    // Run by the container once the dependencies are set: makes the sequence at once when AutoStart.
    void Initialize() override { Init(); }
    void Init();

    Commands::AbstractCommandPtr GetWaitersLoader() override;

    bool AutoStart = true;
    std::vector<std::shared_ptr<IWaiter>> Waiters;
    std::shared_ptr<Modules::Core::Modules::Scripts::Commands::MacroCommandsFactory> MacroCommandsFactory;

private:
    Commands::AbstractCommandPtr m_waitersLoader;
};

}  // namespace Zemra::Core
