#pragma once
// Places a fading crack decal on the ground at every impact: shown at 0.6 alpha for 2 s, then faded
// out over the fade time and removed.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class GroundBreakProjector;

class GroundBreakController : public SceneSingleton<GroundBreakController> {
    TITAN_CLASS(GroundBreakController)
public:
    static constexpr float START_ALPHA = 0.6f;
    static constexpr double HOLD_SECONDS = 2;

    void Fields(engine::FieldVisitor& f) override;

    void CreateGroundBreak(const engine::Vec3& position, float height);
    size_t AliveCount() const;
    float FadeTime() const { return _fadeTime; }
    void SetFadeTime(float seconds) { _fadeTime = seconds; }
    void SetTemplate(engine::TemplateRef ref) { _groundBreakProjectorTemplate = std::move(ref); }

protected:
    void OnStart() override;

private:
    engine::Routine Fade(engine::Handle<GroundBreakProjector> projector);

    engine::TemplateRef _groundBreakProjectorTemplate;
    float _fadeTime = 3;
    std::vector<engine::Handle<GroundBreakProjector>> _groundBreakProjectorList;
};

}  // namespace game
