/*
 * Sets the small starting scale on enable, then tweens to full size in unscaled time, so slowing
 * the game's time does not slow the growth.
 */
#include "screens/PopIn.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

void PopIn::OnEnable() {
    auto* rect = Object()->GetComponent<engine::ui::RectTransform>();
    if (!rect)
        return;
    rect->SetLocalScale(engine::Vec3(FROM_SCALE, FROM_SCALE, 1));
    _tween = engine::ui::ScaleTo(*rect, engine::Vec3(1), _seconds)
                 .SetEase(engine::anim::Ease::OutBack)
                 .SetUnscaledTime(true);
}

void PopIn::OnDisable() {
    _tween.Kill(true);
}

}  // namespace game
