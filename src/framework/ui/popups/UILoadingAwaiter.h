#pragma once
// Lets callers wait until the loading panel on screen may be hidden. It follows the loading panel through
// the panel signals: LoadingVisualShow when its spinner shows, LoadingVisualHide when that panel hides
// (after its spinner had shown). Wait calls back at once when no loading panel is up or it may already be
// hidden; otherwise when it may be hidden, or when it is hidden, whichever comes first: each callback once.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/reactive/Disposable.h"

namespace Meta::UI::MessageBoards {
class LoadingPanel;
}

namespace Modules::Core::UI {

class UILoadingAwaiter {
public:
    explicit UILoadingAwaiter(engine::di::Container& container);
    ~UILoadingAwaiter();
    UILoadingAwaiter(const UILoadingAwaiter&) = delete;
    UILoadingAwaiter& operator=(const UILoadingAwaiter&) = delete;

    void Wait(std::function<void()> callback);

    engine::Event<> LoadingVisualShow;
    engine::Event<> LoadingVisualHide;

    size_t WaitingCount() const { return m_callbacks.size(); }

private:
    void OnShown(Meta::UI::MessageBoards::LoadingPanel* panel);
    void OnHidden(Meta::UI::MessageBoards::LoadingPanel* panel);
    void OnCanHide(bool value);
    void CallBack();

    std::vector<std::function<void()>> m_callbacks;
    engine::Handle<Meta::UI::MessageBoards::LoadingPanel> m_loadingPanel;
    engine::Disposable m_disposable;
    engine::ScopedConnection m_triggerVisual;
    bool m_visualShown = false;
    engine::ScopedConnection m_showSignal;
    engine::ScopedConnection m_hideSignal;
};

}  // namespace Modules::Core::UI
