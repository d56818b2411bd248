#pragma once
// Tweens of UI properties, each tied to the component it moves (killed with it).

#include "engine/anim/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

anim::Tween FadeTo(CanvasGroup& group, float alpha, float duration);
// The graphic's alpha; red, green and blue are kept.
anim::Tween FadeTo(Graphic& graphic, float alpha, float duration);
anim::Tween ColorTo(Graphic& graphic, const Color& color, float duration);
anim::Tween ScaleTo(RectTransform& rect, const Vec3& scale, float duration);
anim::Tween MoveTo(RectTransform& rect, const Vec2& anchoredPosition, float duration);
anim::Tween SizeTo(RectTransform& rect, const Vec2& sizeDelta, float duration);

}  // namespace engine::ui
