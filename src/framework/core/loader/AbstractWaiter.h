#pragma once
// The base of every start-up waiter. A module writes:
//
//   class GeoWaiter : public Zemra::Core::AbstractWaiter {
//   public:
//       int32_t Order() const override { return -100; }
//   protected:
//       void Execute() override { StartLookup([this](bool ok) { Complete(ok); }); }
//   };
//   // in the module's installer:  container.Bind<Zemra::Core::IWaiter>().To<GeoWaiter>().AsSingle();
//
// Execute() does the waiter's own work and ends by calling Complete(result) exactly once, from inside
// Execute or on any later frame. The command handed out by GetWaiter completes on the first frame after
// the one in which Complete was called (a once-a-frame check), never inside Complete. A subclass with its
// own Inject(Container&) calls AbstractWaiter::Inject first.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"
#include "framework/core/commands/ActionCommand.h"
#include "framework/core/loader/IWaiter.h"

namespace Zemra::Core {

class AbstractWaiter : public IWaiter {
public:
    ~AbstractWaiter() override;

    void Inject(engine::di::Container& container);

    // A new command whose action is this waiter's Execute(callback); none without a command factory.
    Commands::AbstractCommandPtr GetWaiter() override;
    // Stores the callback, starts the once-a-frame completion check, then runs Execute().
    void Execute(std::function<void(bool)> callback);

    bool IsCompleted() const { return m_completed; }
    bool Result() const { return m_result; }

protected:
    virtual void Execute() = 0;
    // Marks the work done with its outcome; the command completes at the next frame's check.
    void Complete(bool result);

    std::shared_ptr<Commands::custom::ActionCommand::Factory> m_commandFactory;

private:
    std::function<void(bool)> m_completedCallback;
    bool m_completed = false;
    bool m_result = false;
    uint64_t m_completedFrame = 0;
    engine::Disposable m_waitResult;
};

}  // namespace Zemra::Core
