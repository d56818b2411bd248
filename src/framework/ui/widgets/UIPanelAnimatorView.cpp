/*
 * Turns state into looks once per frame, in the late update. The panel view keeps no progress of
 * its own: alpha, scale and offset are worked out afresh from the animator's state and normalized
 * time. The raised button does keep a press amount, which moves towards 0 or 1 and drives its
 * position, scale and shade. Both record the resting look on creation and compute from that
 * record, so the changes do not add up from frame to frame.
 */
#include "framework/ui/widgets/UIPanelAnimatorView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Ease.h"
#include "engine/core/Time.h"
#include "framework/ui/panels/UIPanelAnimator.h"

namespace Zemra::Core::UI {

namespace {

constexpr const char* kShowing = "ui_panel_showing";
constexpr const char* kHiding = "ui_panel_hiding";

}  // namespace

void UIPanelAnimatorView::OnCreate() {
    if (engine::ui::RectTransform* rect = m_rect.Get())
        m_restPosition = rect->AnchoredPosition();
}

void UIPanelAnimatorView::OnLateUpdate() {
    const engine::anim::Animator* animator = m_animator.Get();
    if (!animator)
        return;
    const float t = std::clamp(animator->NormalizedTime(), 0.0f, 1.0f);
    // How far the part is in: 0 hidden, 1 shown; and the scale the show or hide gives it.
    float in = 0;
    float scale = 1;
    // In a state other than these three the part counts as hidden: alpha 0, scale 1 and the full
    // slide distance away.
    if (animator->IsInState(UIPanelAnimator::SHOW_STATE)) {
        in = 1;
    } else if (animator->IsInState(kShowing)) {
        in = t;
        // With a start scale of 0.8 this runs from 0.8 at t = 0 to 1 at t = 1, and the OutBack
        // curve carries it above 1 shortly before the end.
        scale = m_fromScale + (1 - m_fromScale) * engine::anim::Evaluate(engine::anim::Ease::OutBack, t);
    } else if (animator->IsInState(kHiding)) {
        in = 1 - t;
        // Hiding covers only half of the scale range: from 1 down to 0.9 with a start scale of
        // 0.8.
        scale = 1 - (1 - m_fromScale) * 0.5f * engine::anim::Evaluate(engine::anim::Ease::InQuad, t);
    }
    if (engine::ui::CanvasGroup* group = m_group.Get())
        group->SetAlpha(std::clamp(in, 0.0f, 1.0f));
    engine::ui::RectTransform* rect = m_rect.Get();
    if (!rect)
        return;
    const float s = animator->GetBool("use_scale") ? scale : 1.0f;
    rect->SetLocalScale(engine::Vec3(s, s, 1));
    // The slide follows the unscaled progress in a straight line: with a distance of 900, a
    // quarter of the way in leaves the part 675 from its resting place.
    const float away = m_slideDistance * (1 - std::clamp(in, 0.0f, 1.0f));
    engine::Vec2 offset(0);
    const int horizontal = animator->GetInteger("horizontal_align");
    const int vertical = animator->GetInteger("vertical_align");
    if (horizontal == static_cast<int>(MoveHorizontalAlign::Left))
        offset.x = -away;
    else if (horizontal == static_cast<int>(MoveHorizontalAlign::Right))
        offset.x = away;
    if (vertical == static_cast<int>(MoveVerticalAlign::Top))
        offset.y = away;
    else if (vertical == static_cast<int>(MoveVerticalAlign::Bottom))
        offset.y = -away;
    rect->SetAnchoredPosition(m_restPosition + offset);
}

void UiRaisedButton::OnCreate() {
    if (engine::ui::RectTransform* face = m_face.Get())
        m_restPosition = face->AnchoredPosition();
    if (engine::ui::Image* image = m_faceImage.Get())
        m_faceColor = image->GetColor();
}

void UiRaisedButton::OnLateUpdate() {
    const engine::ui::Button* button = m_button.Get();
    engine::ui::RectTransform* face = m_face.Get();
    if (!button || !face)
        return;
    constexpr float kPressSeconds = 0.08f;
    // Unscaled time keeps the button answering while the game time is slowed or stopped. A frame
    // of 0.016 s gives a step of 0.2, so a full press takes five such frames.
    const float step = engine::Time::UnscaledDeltaTime() / kPressSeconds;
    m_press = std::clamp(m_press + (button->IsPressed() ? step : -step), 0.0f, 1.0f);
    face->SetAnchoredPosition(m_restPosition - engine::Vec2(0, m_edge * m_press));
    const float s = 1 - 0.05f * m_press;
    face->SetLocalScale(engine::Vec3(s, s, 1));
    if (engine::ui::Image* image = m_faceImage.Get()) {
        // Fully pressed, the face has 0.82 of its recorded colour; the alpha stays as it was.
        const float shade = 1 - 0.18f * m_press;
        image->SetColor(engine::Color{m_faceColor.r * shade, m_faceColor.g * shade, m_faceColor.b * shade,
                                      m_faceColor.a});
    }
}

}  // namespace Zemra::Core::UI
