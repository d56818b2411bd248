#pragma once
// The base of the panel commands: a command that names the panel it works on and starts one frame after
// it is executed (executing twice starts it once). Cancel completes it with failure at once; a cancelled
// command that has not started never starts.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/core/commands/AbstractCommand.h"

namespace Zemra::Core::UI {

class UIPanel;

class PanelCommand : public Commands::AbstractCommand {
public:
    void Execute() override;
    void Cancel();

    UIPanel* Panel() const;
    const std::string& PanelId() const { return m_panelId; }
    bool Canceled() const { return m_canceled; }
    bool Started() const { return m_started; }
    std::string ToString() const override;

protected:
    virtual void Begin() = 0;
    // Calls `check` once a frame, from the next frame on, until it returns true; the command stays
    // alive while it runs.
    void EveryFrameUntil(std::function<bool()> check);
    void StopChecking() { m_check.Disconnect(); }

    engine::Handle<UIPanel> m_panel;
    std::string m_panelId;

private:
    bool m_canceled = false;
    bool m_started = false;
    // Frame work owned by the engine, holding the command while it waits; the command keeps only the
    // connections, so an engine that goes away takes the waiting command with it.
    engine::ScopedConnection m_scheduled;
    engine::ScopedConnection m_check;
};

using PanelCommandPtr = std::shared_ptr<PanelCommand>;

}  // namespace Zemra::Core::UI
