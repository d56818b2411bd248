/*
 * Moves a UI element between two placements as the screen turns: creation captures the authored
 * rectangle, enabling writes the matching placement at once, and late updates write again only
 * when the orientation has changed.
 */
#include "screens/LandscapeLayout.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LandscapeLayout::OnCreate() {
    if (const auto* rect = Object()->GetComponent<engine::ui::RectTransform>()) {
        // Only the x scale is kept and Apply writes it to both axes, so an authored (2, 1) returns
        // as (2, 2).
        _portrait = {rect->AnchorMin(),        rect->AnchorMax(), rect->Pivot(),
                     rect->AnchoredPosition(), rect->SizeDelta(), rect->LocalScale().x};
    }
}

void LandscapeLayout::Apply(bool always) {
    auto* rect = Object()->GetComponent<engine::ui::RectTransform>();
    if (!rect)
        return;
    const engine::ScreenState& screen = Object()->GetEngine().GetScreen();
    // A square screen counts as portrait.
    const int landscape = screen.width > screen.height ? 1 : 0;
    if (!always && landscape == _applied)
        return;
    _applied = landscape;
    const Placement& p = landscape ? _landscape : _portrait;
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetAnchoredPosition(p.position);
    rect->SetSizeDelta(p.size);
    rect->SetLocalScale(engine::Vec3(p.scale, p.scale, 1));
}

}  // namespace game
