#pragma once
// Shows the effect of a critical hit where it landed.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class CritHitController : public SceneSingleton<CritHitController> {
    TITAN_CLASS(CritHitController)
public:
    static constexpr double kEffectSeconds = 1.5;

    void Fields(engine::FieldVisitor& f) override { f.Field("_critHitTemplate", _critHitTemplate); }
    // A copy of the effect at `pos`, played and removed 1.5 s later; overlapping crits each remove their
    // own copy.
    void ShowCritHitEffect(const engine::Vec3& pos);
    engine::SceneObject* LastEffect() const { return _critHit.Get(); }
    void SetTemplate(engine::TemplateRef ref) { _critHitTemplate = std::move(ref); }

private:
    engine::TemplateRef _critHitTemplate;
    engine::Handle<engine::SceneObject> _critHit;
};

}  // namespace game
