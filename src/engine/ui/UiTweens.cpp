/*
 * Builds the ready-made UI animations. The functions share one pattern: a getter and a setter on
 * the component go to Tweens::To with the end value and duration, and the component becomes the
 * tween's target. The tween writes through the component's own setters, and the returned Tween
 * lets the caller configure it further.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

using anim::Tween;
using anim::Tweens;

// The raw pointers below are only used while the tween's target lives: a tween stops, untouched, once its
// target is destroyed.

Tween FadeTo(CanvasGroup& group, float alpha, float duration) {
    // The lambdas outlive this call, so they copy the pointer; capturing the local by reference
    // would leave them dangling.
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(g);
}

Tween FadeTo(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(g);
}

// Alpha is part of the colour written here, so running this together with FadeTo on one graphic
// makes both tweens write alpha.
Tween ColorTo(Graphic& graphic, const Color& color, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->GetColor(); }, [g](const Color& c) { g->SetColor(c); }, color, duration)
        .SetTarget(g);
}

Tween ScaleTo(RectTransform& rect, const Vec3& scale, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->LocalScale(); }, [r](const Vec3& s) { r->SetLocalScale(s); }, scale,
                      duration)
        .SetTarget(r);
}

Tween MoveTo(RectTransform& rect, const Vec2& anchoredPosition, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition(); },
                      [r](const Vec2& p) { r->SetAnchoredPosition(p); }, anchoredPosition, duration)
        .SetTarget(r);
}

Tween SizeTo(RectTransform& rect, const Vec2& sizeDelta, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->SizeDelta(); }, [r](const Vec2& s) { r->SetSizeDelta(s); }, sizeDelta,
                      duration)
        .SetTarget(r);
}

}  // namespace engine::ui
