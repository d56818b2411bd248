/*
 * Drives a panel's state, animation and subscriptions. ShowPanel and HidePanel set a transitional
 * state and hand over to StartAnimation, which either settles the state at once or starts a
 * routine that settles it when every animator has arrived. The subscription stage moves alongside,
 * so what was subscribed while shown is released when the hide begins. An override of these
 * methods must call the base one to keep state and stage right.
 */
#include "framework/ui/panels/UIPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/ui/panels/PanelSignals.h"
#include "framework/ui/panels/UIManager.h"

namespace Zemra::Core::UI {

void LogWrongPanelData(const UIPanel& panel, const std::type_info& expected, const std::type_info& got) {
    engine::log::Error("UIPanel " + panel.PanelId() + ": the data is a " + engine::di::detail::TypeName(got) +
                       ", not a " + engine::di::detail::TypeName(expected) + "; read as none");
}

void UIPanel::Inject(engine::di::Container& container) {
    if (auto manager = container.TryResolve<UIManager>())
        m_uiManager.Reset(manager.get());
    m_signalBus = container.TryResolve<engine::di::SignalBus>();
}

UIManager* UIPanel::Manager() const {
    return m_uiManager.Get();
}

void UIPanel::Initialize(UIPanelDataPtr data) {
    m_baseData = std::move(data);
    // Set here so that subscriptions an override makes after calling the base are filed under
    // Inactive and outlast a hide.
    m_stage = Enums::SubscriptionStage::Inactive;
    for (size_t i = 0; i < m_animators.size(); ++i) {
        if (!m_animators[i].Animator())
            engine::log::Error("UIPanel " + m_panelId + ": animator " + std::to_string(i) +
                               " has no state machine, so the panel never finishes showing or hiding");
    }
}

void UIPanel::UpdatePanel(UIPanelDataPtr data) {
    m_baseData = std::move(data);
}

void UIPanel::DeInitialize() {
    m_baseData.reset();
    // Every subscription ends here, whatever stage it was filed under.
    m_subscribers.FreeAllSubscribers();
    m_stage = Enums::SubscriptionStage::None;
}

void UIPanel::ShowPanel(bool showInstance) {
    m_stage = Enums::SubscriptionStage::Show;
    // Set before StartAnimation, which moves straight to Show when there is nothing to play; the
    // other way round the panel would stay in Showing.
    m_state = PanelState::Showing;
    StartAnimation(true, showInstance, PanelState::Show);
    if (m_signalBus)
        m_signalBus->Fire(ShowPanelSignal{engine::Handle<UIPanel>(this)});
}

void UIPanel::HidePanel(bool hideInstance) {
    m_state = PanelState::Hiding;
    StartAnimation(false, hideInstance, PanelState::Hide);
    // Only the Show stage is freed, and already at the start of the hide, so those callbacks no
    // longer reach a panel that is animating out.
    m_subscribers.FreeSubscribers(Enums::SubscriptionStage::Show);
    m_stage = Enums::SubscriptionStage::Inactive;
    if (m_signalBus)
        m_signalBus->Fire(HidePanelSignal{engine::Handle<UIPanel>(this)});
}

void UIPanel::InvokeHidePanel() {
    if (UIManager* manager = m_uiManager.Get())
        manager->HidePanel(m_panelId, nullptr, false);
    else
        engine::log::Error("UIPanel " + m_panelId + ": no panel manager to hide it");
}

void UIPanel::StartAnimation(bool show, bool instant, PanelState endState) {
    // Only one routine may drive the state: a show left running could set Show after a hide has
    // begun.
    if (m_animationRoutine.IsRunning())
        StopRoutine(m_animationRoutine);
    m_animationRoutine = engine::RoutineHandle();
    if (m_animators.empty()) {
        m_state = endState;
        return;
    }
    if (!IsActiveAndEnabled()) {
        engine::log::Warning("UIPanel " + m_panelId + ": hidden or disabled; its animation cannot play");
        m_state = endState;
        return;
    }
    m_animationRoutine = StartRoutine(Animate(show, instant, endState));
}

// Starts each animator once its own delay has passed, then waits until all of them report the end
// state. With delays of 0 and 0.25 and frames of 0.1 s, the first plays at once and the second on
// the fourth pass, at 0.3. Delays count even for an instant change.
engine::Routine UIPanel::Animate(bool show, bool instant, PanelState endState) {
    float elapsed = 0;
    std::vector<size_t> waiting;
    for (size_t i = 0; i < m_animators.size(); ++i)
        waiting.push_back(i);
    while (!waiting.empty()) {
        for (auto it = waiting.begin(); it != waiting.end();) {
            UIPanelAnimator& animator = m_animators[*it];
            const float delay = show ? animator.ShowConfig().Delay() : animator.HideConfig().Delay();
            if (delay > elapsed) {
                ++it;
                continue;
            }
            if (show)
                animator.PlayShow(instant);
            else
                animator.PlayHide(instant);
            it = waiting.erase(it);
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    auto notThere = [this, show] {
        return std::any_of(m_animators.begin(), m_animators.end(),
                           [show](const UIPanelAnimator& a) { return show ? !a.IsShow() : !a.IsHide(); });
    };
    while (notThere())
        co_await engine::NextFrame();
    m_animationRoutine = engine::RoutineHandle();
    m_state = endState;
}

void UIPanel::OnDestroy() {
    m_subscribers.FreeAllSubscribers();
    // The manager holds its panels; a panel letting go of it leaves no cycle behind.
    m_uiManager.Reset();
    m_baseData.reset();
}

}  // namespace Zemra::Core::UI
