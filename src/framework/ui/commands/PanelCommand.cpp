/*
 * Starts and polls panel commands from the engine's Simulate phase. Execute queues an entry that
 * calls Begin on a later frame, and EveryFrameUntil queues a repeating one. Both hold a shared
 * pointer to the command, so the caller may drop its own.
 */
#include "framework/ui/commands/PanelCommand.h"

#include "engine/core/Engine.h"
#include "framework/ui/panels/UIPanel.h"

namespace Zemra::Core::UI {

UIPanel* PanelCommand::Panel() const {
    return m_panel.Get();
}

std::string PanelCommand::ToString() const {
    return ICommand::ToString() + " (" + m_panelId + ")";
}

void PanelCommand::Execute() {
    if (m_started || m_scheduled.Connected() || m_canceled)
        return;
    engine::Engine& engine = engine::Engine::Current();
    // Executed in frame 10, the entry passes over frame 10 and calls Begin in frame 11.
    const uint64_t asked = engine.GetTime().frameCount;
    std::shared_ptr<Commands::AbstractCommand> keep = weak_from_this().lock();
    m_scheduled = engine.AddPhase(engine::FramePhase::Simulate, [this, keep, asked, &engine] {
        if (engine.GetTime().frameCount <= asked)
            return;
        // The phase runs over a copy of its entries, so this closure outlives its own disconnection.
        m_scheduled.Disconnect();
        if (m_canceled || m_started)
            return;
        m_started = true;
        Begin();
    });
}

void PanelCommand::Cancel() {
    m_canceled = true;
    // Only the pending start is dropped here. A running check goes on, which lets
    // ShowPanelCommand::Check see the flag and unload its panel.
    m_scheduled.Disconnect();
    OnCompleted(false);
}

void PanelCommand::EveryFrameUntil(std::function<bool()> check) {
    m_check.Disconnect();
    engine::Engine& engine = engine::Engine::Current();
    std::shared_ptr<Commands::AbstractCommand> keep = weak_from_this().lock();
    const uint64_t from = engine.GetTime().frameCount;
    m_check =
        engine.AddPhase(engine::FramePhase::Simulate, [this, keep, from, &engine, check = std::move(check)] {
            if (engine.GetTime().frameCount <= from)
                return;
            if (check())
                m_check.Disconnect();
        });
}

}  // namespace Zemra::Core::UI
