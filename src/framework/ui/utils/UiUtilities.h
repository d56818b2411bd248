#pragma once
// Small UI helpers: canvas-group fades, pivots and anchors that keep a rectangle in place, children lists
// and counts, copies of objects, and observable values written into labels.

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace Zemra::Core::UI {

struct CanvasGroupTween {
    // From the group's alpha now to `endValue` over `duration` seconds.
    static engine::anim::Tween DoAlpha(engine::ui::CanvasGroup& target, float endValue, float duration);
};

struct RectTransformExt {
    // A new pivot, the rectangle staying where it was. Nothing for none.
    static void SetPivot(engine::ui::RectTransform* rectTransform, const engine::Vec2& pivot);
    // New anchors, the rectangle's pivot staying where it was on screen.
    static void SetAnchor(engine::ui::RectTransform* rectTransform, const engine::Vec2& anchorMin,
                          const engine::Vec2& anchorMax);
};

// A copy of `source` (its components' fields, its children, its pose and its active flags) under
// `parent` (or next to `source` without one), built in one creation batch. References in the copy keep
// their targets, as field copies do.
engine::SceneObject* CopyObject(const engine::SceneObject& source, engine::SceneObject* parent);

struct TransformExtension {
    static std::vector<engine::SceneObject*> GetAllChildrenList(const engine::SceneObject& parent);
    static std::vector<engine::SceneObject*> GetActiveChildren(const engine::SceneObject& parent);
    template <typename T>
    static std::vector<T*> GetAllChildrenList(const engine::SceneObject& parent) {
        return Components<T>(GetAllChildrenList(parent));
    }
    template <typename T>
    static std::vector<T*> GetActiveChildren(const engine::SceneObject& parent) {
        return Components<T>(GetActiveChildren(parent));
    }
    // Child 0 is the template: copies of it are added until there are `cellsCount` cells after it, the
    // first `cellsCount` are shown, the rest and the template hidden. Nothing without a child.
    static void SetChildrenCount(engine::SceneObject& parent, size_t cellsCount);
    // A shown copy of `templateObject` under `parent` with the template's local pose; none for none.
    static engine::SceneObject* AddChild(engine::SceneObject& parent,
                                         const engine::SceneObject* templateObject);
    template <typename T>
    static T* AddChild(engine::SceneObject& parent, const engine::SceneObject* templateObject) {
        engine::SceneObject* child = AddChild(parent, templateObject);
        return child ? child->GetComponent<T>() : nullptr;
    }

private:
    template <typename T>
    static std::vector<T*> Components(const std::vector<engine::SceneObject*>& children) {
        std::vector<T*> out;
        for (engine::SceneObject* child : children)
            if (T* t = child->GetComponent<T>())
                out.push_back(t);
        return out;
    }
};

struct UiComponentExtensions {
    // Every value of the observable goes into the label (other types through their text form).
    template <typename Source>
    static engine::Disposable SubscribeToText(const Source& source, engine::ui::Text& text) {
        engine::Handle<engine::ui::Text> label(&text);
        return source.Subscribe([label](const auto& value) {
            if (engine::ui::Text* t = label.Get())
                t->SetText(ToText(value));
        });
    }

private:
    template <typename T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<T, std::string>) {
            return std::string(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            std::ostringstream out;
            out.imbue(std::locale::classic());
            out << value;
            return out.str();
        }
    }
};

}  // namespace Zemra::Core::UI
