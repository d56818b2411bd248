/*
 * Turns a waiter's own work into a command that finishes through a check made once a frame. The
 * command runs Execute(callback), which stores the callback, starts the check and then calls the
 * subclass's Execute(). Complete only records the result and the frame number; the check reads
 * them and calls the callback.
 */
#include "framework/core/loader/AbstractWaiter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reactive/Timer.h"

namespace Zemra::Core {

AbstractWaiter::~AbstractWaiter() {
    // The check's closure holds a bare `this`, so it must end with the waiter.
    m_waitResult.Dispose();
}

void AbstractWaiter::Inject(engine::di::Container& container) {
    m_commandFactory = container.Resolve<Commands::custom::ActionCommand::Factory>();
}

Commands::AbstractCommandPtr AbstractWaiter::GetWaiter() {
    if (!m_commandFactory) {
        engine::log::Error("AbstractWaiter: no command factory was injected; the waiter is left out");
        return nullptr;
    }
    // The command also holds a bare `this`: the waiter must outlive it.
    return m_commandFactory->Create(
        [this](std::function<void(bool)> callback) { Execute(std::move(callback)); });
}

void AbstractWaiter::Execute(std::function<void(bool)> callback) {
    m_completedCallback = std::move(callback);
    m_waitResult.Dispose();
    m_waitResult = engine::EveryUpdate([this] {
        // Disposing ends this very closure: nothing it captured is read after that.
        AbstractWaiter* self = this;
        // With Complete called in frame 120, a check in frame 120 still returns (120 <= 120) and
        // the one in frame 121 goes on.
        if (!self->m_completed || engine::Engine::Current().GetTime().frameCount <= self->m_completedFrame)
            return;
        auto completed = std::move(self->m_completedCallback);
        self->m_completedCallback = nullptr;
        self->m_waitResult.Dispose();
        if (completed)
            completed(self->m_result);
    });
    // The start-up log says which waiter runs when, so a hold-up can be traced to its step.
    engine::log::Info("Start-up waiter " + engine::di::detail::TypeName(typeid(*this)) + " (Order " +
                      std::to_string(Order()) + ") starts");
    Execute();
}

void AbstractWaiter::Complete(bool result) {
    m_completed = true;
    m_result = result;
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        m_completedFrame = engine->GetTime().frameCount;
}

}  // namespace Zemra::Core
