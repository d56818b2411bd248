/*
 * Enters canvases in the engine's UiSystem while they are enabled, and derives what the hierarchy
 * and the screen impose on an element: its pixel scale, and the combined effect of the canvas
 * groups above it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool Canvas::IsRootCanvas() const {
    const SceneObject* o = Object();
    if (!o)
        return false;
    for (const SceneObject* p = o->Parent(); p; p = p->Parent()) {
        if (p->GetComponent<Canvas>())
            return false;
    }
    return true;
}

float Canvas::ScaleFactor(const Vec2& screenSize) const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
}

void Canvas::OnCreate() {
    if (Object())
        UiSystem::For(Object()->GetEngine());
}

void Canvas::OnEnable() {
    UiSystem::For(Object()->GetEngine()).AddCanvas(this);
}

void Canvas::OnDisable() {
    // Find can give null, and then there is no list to leave.
    if (UiSystem* ui = UiSystem::Find(Object()->GetEngine()))
        ui->RemoveCanvas(this);
}

float CanvasScaler::ScaleFactorFor(const Vec2& screenSize) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize)
        return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1.0f;
    const float match = math::Clamp01(matchWidthOrHeight_);
    const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
    // Screen 1440x1280 against 720x1280 gives logarithms 1 and 0, so match 0.5 yields 2^0.5, about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

GroupState EffectiveGroupState(const SceneObject& object) {
    GroupState state;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled())
                continue;
            state.alpha *= g->Alpha();
            state.interactable = state.interactable && g->Interactable();
            state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
            // The walk stops only after this object's remaining groups are folded in, so their
            // order does not matter. Alpha 0.5 here and 0.5 on the parent give 0.25, or 0.5 if
            // this group ignores its parents.
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop)
            break;
    }
    return state;
}

}  // namespace engine::ui
