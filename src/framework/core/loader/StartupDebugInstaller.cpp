/*
 * Adds an artificial wait and an artificial load to start-up, each bound only when its setting is
 * above zero. DelayWaiter completes its command from a timer; TimedSubLoader raises its progress
 * on every update and completes when the time is up.
 */
#include "framework/core/loader/StartupDebugInstaller.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "engine/reactive/Timer.h"
#include "framework/core/commands/ActionCommand.h"
#include "framework/core/loader/AbstractWaiter.h"
#include "framework/core/loader/IAppSubLoader.h"

namespace Zemra::Core {

namespace {

class DelayWaiter : public AbstractWaiter {
public:
    explicit DelayWaiter(double seconds) : m_seconds(seconds) {}
    // Waiters are sorted by ascending Order, so this one runs after those with a lower number.
    int32_t Order() const override { return 1000; }

protected:
    void Execute() override {
        m_timer = engine::StartTimer(m_seconds, [this] { Complete(true); });
    }

private:
    double m_seconds;
    engine::Disposable m_timer;
};

class TimedSubLoader : public IAppSubLoader {
public:
    // The floor keeps the division in GetLoader away from zero.
    explicit TimedSubLoader(double seconds) : m_seconds(std::max(seconds, 0.01)) {}
    // The update closure holds this object's address, so it must stop before the object goes.
    ~TimedSubLoader() override { m_ticks.Dispose(); }

    engine::ReadOnlyReactiveProperty<float> LoadingProgress() const override {
        return m_progress.AsReadOnly();
    }
    Commands::AbstractCommandPtr GetLoader() override {
        return std::make_shared<Commands::custom::ActionCommand>([this](auto done) {
            // Read inside the action, so time counts from when the action runs, not from the
            // GetLoader call. With 4 s set, progress is 0.25 one second later.
            const double start = engine::Engine::Current().GetTime().time;
            m_ticks = engine::EveryUpdate([this, start, done] {
                // Copied to the stack because disposing m_ticks destroys the captures, and done
                // still has to be called.
                TimedSubLoader* self = this;
                const auto finish = done;
                const double t = (engine::Engine::Current().GetTime().time - start) / self->m_seconds;
                self->m_progress.SetValue(static_cast<float>(std::min(1.0, t)));
                if (t < 1)
                    return;
                self->m_ticks.Dispose();  // ends this closure: only locals are used after it
                finish(true);
            });
        });
    }

private:
    double m_seconds;
    engine::ReactiveProperty<float> m_progress{0.0f};
    engine::Disposable m_ticks;
};

}  // namespace

void StartupDebugInstaller::InstallBindings(engine::di::Container& container) {
    const engine::Settings& settings = engine::GlobalSettings();
    const double wait = settings.GetDouble("debug.startup_wait_seconds", 0);
    const double load = settings.GetDouble("debug.startup_load_seconds", 0);
    if (wait > 0) {
        auto waiter = std::make_shared<DelayWaiter>(wait);
        // The waiter is made here and not by the container, so it gets its dependencies by hand
        // before it is bound.
        waiter->Inject(container);
        container.Bind<IWaiter>().FromInstance(waiter);
    }
    if (load > 0)
        container.Bind<IAppSubLoader>().FromInstance(std::make_shared<TimedSubLoader>(load));
}

}  // namespace Zemra::Core
