/*
 * Helpers for building and adjusting UI objects at run time. The rectangle helpers change a pivot
 * or the anchors and then correct the anchored position from layouts worked out at the current
 * screen size. The copying helpers clone an object tree component by component inside one creation
 * batch. The list helpers build on them: SetChildrenCount grows a row of cells from its first
 * child, and AddChild adds a single shown copy. The returned object pointers are plain ones and do
 * not own what they point to.
 */
#include "framework/ui/utils/UiUtilities.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/data/FieldJson.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace Zemra::Core::UI {

namespace {

engine::Vec2 ScreenSize(const engine::SceneObject& object) {
    const engine::ScreenState& screen = object.GetEngine().GetScreen();
    return engine::Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
}

// Copies one object and then calls itself for its children, each of which gets the new copy as its
// parent. The scene is handed over only when there is no parent, so it matters for a root alone.
engine::SceneObject* CopyTree(const engine::SceneObject& source, engine::SceneObject* parent,
                              engine::Engine& engine, engine::Scene* scene) {
    engine::SceneObject* copy = engine.CreateObject(source.Name(), parent, parent ? nullptr : scene);
    copy->SetLayer(source.Layer());
    copy->SetLocalPosition(source.LocalPosition());
    copy->SetLocalRotation(source.LocalRotation());
    copy->SetLocalScale(source.LocalScale());
    copy->SetActive(source.ActiveSelf());
    const engine::ClassRegistry& registry = engine::ClassRegistry::Global();
    for (const auto& component : source.Components()) {
        // A destroyed component can still be in the list, and it must not come back to life in the
        // copy.
        if (component->IsDestroyed())
            continue;
        std::shared_ptr<engine::Component> made = registry.CreateComponent(component->ClassName());
        if (!made)
            continue;  // a class data files cannot name is not copied
        // The fields and the enabled flag are filled in before the component is attached, so the
        // object never holds a half-set component.
        engine::CopyFields(engine::FieldsOf(*component), engine::FieldsOf(*made));
        made->SetEnabled(component->Enabled());
        copy->AddComponent(made);
    }
    for (const auto& child : source.Children())
        CopyTree(*child, copy, engine, scene);
    return copy;
}

}  // namespace

engine::anim::Tween CanvasGroupTween::DoAlpha(engine::ui::CanvasGroup& target, float endValue,
                                              float duration) {
    return engine::ui::FadeTo(target, endValue, duration);
}

void RectTransformExt::SetPivot(engine::ui::RectTransform* rectTransform, const engine::Vec2& pivot) {
    if (!rectTransform)
        return;
    const auto layout = engine::ui::LayoutOf(*rectTransform->Object(), ScreenSize(*rectTransform->Object()));
    // Without a layout the size delta stands in for the real size.
    const engine::Vec2 size = layout ? layout->local.size : rectTransform->SizeDelta();
    const engine::Vec2 old = rectTransform->Pivot();
    rectTransform->SetPivot(pivot);
    // Moving the pivot alone would shift the rectangle by the size times the pivot change, so the
    // position takes up that shift. With size (200, 100) and a pivot going from (0, 0) to (0.5,
    // 0.5), old minus new is (-0.5, -0.5) and the anchored position grows by (100, 50).
    rectTransform->SetAnchoredPosition(rectTransform->AnchoredPosition() - size * (old - pivot));
}

void RectTransformExt::SetAnchor(engine::ui::RectTransform* rectTransform, const engine::Vec2& anchorMin,
                                 const engine::Vec2& anchorMax) {
    if (!rectTransform)
        return;
    engine::SceneObject& object = *rectTransform->Object();
    const engine::Vec2 screen = ScreenSize(object);
    // The layout has to be taken before the anchors change, as it is the only record of where the
    // rectangle was.
    const auto before = engine::ui::LayoutOf(object, screen);
    rectTransform->SetAnchors(anchorMin, anchorMax);
    const auto after = engine::ui::LayoutOf(object, screen);
    if (!before || !after)
        return;
    const engine::Vec2 drift =
        before->toScreen.Apply(engine::Vec2(0)) - after->toScreen.Apply(engine::Vec2(0));
    // The drift in the parent's units: undo the map from the parent's space to the screen.
    engine::ui::Affine2 toParent = after->toScreen;
    if (engine::SceneObject* parent = object.Parent())
        if (auto parentLayout = engine::ui::LayoutOf(*parent, screen))
            toParent = parentLayout->toScreen;
    // Only the linear part is inverted, because a drift is a direction and the parent's own offset
    // plays no part in it. If the parent is drawn at twice its size, a drift of 100 on screen
    // becomes 50 in anchored units.
    const glm::mat2 inverse = glm::inverse(toParent.m);
    rectTransform->SetAnchoredPosition(rectTransform->AnchoredPosition() + inverse * drift);
}

engine::SceneObject* CopyObject(const engine::SceneObject& source, engine::SceneObject* parent) {
    engine::Engine& engine = source.GetEngine();
    engine::Engine::CreationBatch batch(engine);
    // Without a given parent the copy becomes a sibling of the source, and a source at the root
    // gives a copy at the root of the same scene.
    engine::SceneObject* copy = CopyTree(source, parent ? parent : source.Parent(), engine,
                                         const_cast<engine::Scene*>(source.GetScene()));
    batch.Commit();
    return copy;
}

std::vector<engine::SceneObject*> TransformExtension::GetAllChildrenList(const engine::SceneObject& parent) {
    std::vector<engine::SceneObject*> out;
    for (const auto& child : parent.Children())
        if (!child->IsDestroyRequested())
            out.push_back(child.get());
    return out;
}

std::vector<engine::SceneObject*> TransformExtension::GetActiveChildren(const engine::SceneObject& parent) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* child : GetAllChildrenList(parent))
        if (child->ActiveSelf())
            out.push_back(child);
    return out;
}

void TransformExtension::SetChildrenCount(engine::SceneObject& parent, size_t cellsCount) {
    std::vector<engine::SceneObject*> children = GetAllChildrenList(parent);
    if (children.empty())
        return;
    engine::SceneObject* cell = children.front();
    // The one extra is the template. For 3 cells and a list of the template and one cell, two
    // copies are added to make 4; for 0 cells nothing is added.
    while (children.size() < cellsCount + 1)
        children.push_back(CopyObject(*cell, &parent));
    // Surplus cells are hidden and not destroyed, so a later, larger count shows them again before
    // it copies more.
    for (size_t i = 1; i < children.size(); ++i)
        children[i]->SetActive(i <= cellsCount);
    if (cell->ActiveSelf())
        cell->SetActive(false);
}

engine::SceneObject* TransformExtension::AddChild(engine::SceneObject& parent,
                                                  const engine::SceneObject* templateObject) {
    if (!templateObject)
        return nullptr;
    engine::SceneObject* child = CopyObject(*templateObject, &parent);
    child->SetLocalPosition(templateObject->LocalPosition());
    child->SetLocalRotation(templateObject->LocalRotation());
    child->SetLocalScale(templateObject->LocalScale());
    // The copy takes over the template's active flag, so a hidden template would otherwise give a
    // hidden child.
    child->SetActive(true);
    return child;
}

}  // namespace Zemra::Core::UI
