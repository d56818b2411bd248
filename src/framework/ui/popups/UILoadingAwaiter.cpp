/*
 * Follows the current loading panel through two bus signals and holds callbacks until it may go.
 * OnShown adopts a panel and listens to its visual event; OnHidden lets go of it and releases the
 * waiters. Wait either calls back directly or queues the callback behind one shared subscription
 * to CanHide. Both ways of release end in CallBack, which empties the queue before running it.
 */
#include "framework/ui/popups/UILoadingAwaiter.h"

#include "engine/core/Log.h"
#include "framework/ui/panels/PanelSignals.h"
#include "framework/ui/popups/LoadingPanel.h"

namespace Modules::Core::UI {

using Meta::UI::MessageBoards::LoadingPanel;
using Zemra::Core::UI::HidePanelSignal;
using Zemra::Core::UI::ShowPanelSignal;

UILoadingAwaiter::UILoadingAwaiter(engine::di::Container& container) {
    auto bus = container.TryResolve<engine::di::SignalBus>();
    // Without a bus no panel is ever adopted, so Wait calls back at once.
    if (!bus)
        return;
    // Declared here too, so the awaiter can listen whichever installer declares them first.
    bus->DeclareSignal<ShowPanelSignal>();
    bus->DeclareSignal<HidePanelSignal>();
    m_showSignal = bus->Subscribe<ShowPanelSignal>([this](const ShowPanelSignal& s) {
        // The signals cover other panels too; the cast gives null for those and they are ignored.
        if (auto* panel = dynamic_cast<LoadingPanel*>(s.Panel.Get()))
            OnShown(panel);
    });
    m_hideSignal = bus->Subscribe<HidePanelSignal>([this](const HidePanelSignal& s) {
        if (auto* panel = dynamic_cast<LoadingPanel*>(s.Panel.Get()))
            OnHidden(panel);
    });
}

UILoadingAwaiter::~UILoadingAwaiter() {
    // Callbacks still waiting are dropped without being called.
    m_disposable.Dispose();
}

void UILoadingAwaiter::OnShown(LoadingPanel* panel) {
    // Drops the previous panel's event first, so just the newest panel drives the visual events.
    m_triggerVisual.Disconnect();
    m_loadingPanel.Reset(panel);
    m_visualShown = false;
    m_triggerVisual = panel->TriggerVisual.Subscribe([this](bool visible) {
        if (visible) {
            m_visualShown = true;
            LoadingVisualShow.Raise();
        } else if (m_visualShown) {
            m_visualShown = false;
            LoadingVisualHide.Raise();
        }
    });
}

void UILoadingAwaiter::OnHidden(LoadingPanel* panel) {
    // A different loading panel going away must not release those waiting for the current one.
    if (m_loadingPanel.Peek() != panel)
        return;
    // The panel tells its own hide only after this signal: say it here, once.
    m_triggerVisual.Disconnect();
    // Cleared before the callbacks run, so one that calls Wait again finds no panel and is
    // answered immediately.
    m_loadingPanel.Reset();
    if (m_visualShown) {
        m_visualShown = false;
        LoadingVisualHide.Raise();
    }
    CallBack();
}

void UILoadingAwaiter::Wait(std::function<void()> callback) {
    if (!callback)
        return;
    LoadingPanel* panel = m_loadingPanel.Get();
    if (!panel || panel->CanHide().Value()) {
        callback();
        return;
    }
    m_callbacks.push_back(std::move(callback));
    // One subscription serves the whole queue, so the old one is replaced: three waiting callbacks
    // still share a single subscription.
    m_disposable.Dispose();
    m_disposable = panel->CanHide().AsObservable().Where([](bool v) { return v; }).Subscribe([this](bool v) {
        OnCanHide(v);
    });
}

void UILoadingAwaiter::OnCanHide(bool value) {
    // The filter in Wait lets just true through, so this branch guards against a change there.
    if (!value) {
        engine::log::Error("Value on hide loading panel can't be false!");
        return;
    }
    CallBack();
}

void UILoadingAwaiter::CallBack() {
    m_disposable.Dispose();
    // The queue is moved to a local first. A callback may call Wait, and adding to the vector
    // being looped over would invalidate the loop.
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    for (auto& callback : callbacks)
        callback();
}

}  // namespace Modules::Core::UI
