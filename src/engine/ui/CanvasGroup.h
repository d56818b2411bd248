#pragma once
// Settings for a whole subtree: its alpha multiplies every graphic's, `interactable` false makes every
// selectable below it refuse input (they still block taps), and `blocksRaycasts` false lets taps pass
// through every graphic below it. `ignoreParentGroups` stops the groups above from applying.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine::ui {

class CanvasGroup : public Behaviour {
    TITAN_CLASS(CanvasGroup)
public:
    void Fields(FieldVisitor& f) override {
        f.Field("alpha", alpha_);
        f.Field("interactable", interactable_);
        f.Field("blocksRaycasts", blocksRaycasts_);
        f.Field("ignoreParentGroups", ignoreParentGroups_);
    }

    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the enabled groups on `object` and above allow (stopping after a group that ignores its parents).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const SceneObject& object);

}  // namespace engine::ui
