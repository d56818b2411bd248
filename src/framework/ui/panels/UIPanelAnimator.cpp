/*
 * Starts a panel's show or hide animation through state machine parameters and a trigger, and
 * tells arrival from the state the machine is in. Without a state machine, playing does nothing
 * and both checks are false.
 */
#include "framework/ui/panels/UIPanelAnimator.h"

namespace Zemra::Core::UI {

void UIPanelAnimator::PlayShow(bool showInstance) {
    Play(m_showConfig, showInstance, "play_show", "play_hide");
}

void UIPanelAnimator::PlayHide(bool hideInstance) {
    Play(m_hideConfig, hideInstance, "play_hide", "play_show");
}

void UIPanelAnimator::Play(const Config& config, bool instant, const char* trigger, const char* reset) {
    engine::anim::Animator* animator = m_animator.Get();
    if (!animator)
        return;
    // Instant play sets speed 0; otherwise a configured speed of 0 or less becomes 0.01, so the
    // animation still advances, while 1.5 stays 1.5.
    animator->SetSpeed(instant ? 0.0f : (config.Speed() > 0 ? config.Speed() : 0.01f));
    animator->SetBool("use_instance", instant || config.UseInstance());
    animator->SetInteger("horizontal_align", static_cast<int>(config.HorizontalAlign()));
    animator->SetInteger("vertical_align", static_cast<int>(config.VerticalAlign()));
    animator->SetBool("use_scale", config.UseScale());
    // Clears the opposite request first, so a show not yet taken up cannot follow this hide, or
    // the reverse.
    animator->ResetTrigger(reset);
    animator->SetTrigger(trigger);
}

bool UIPanelAnimator::IsShow() const {
    const engine::anim::Animator* animator = m_animator.Get();
    return animator && animator->IsInState(SHOW_STATE);
}

bool UIPanelAnimator::IsHide() const {
    const engine::anim::Animator* animator = m_animator.Get();
    return animator && animator->IsInState(HIDE_STATE);
}

}  // namespace Zemra::Core::UI
