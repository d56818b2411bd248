/*
 * Instantiates the decal template at a point, sets its height, lays it on the ground and starts a
 * Fade routine for it, which dims the decal and destroys it. The list holds handles, not owning
 * pointers, so a decal destroyed elsewhere becomes an empty handle, which AliveCount skips and the
 * next Fade to finish erases.
 */
#include "titan/GroundBreakController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "titan/GroundBreakProjector.h"

namespace game {

void GroundBreakController::Fields(engine::FieldVisitor& f) {
    f.Field("_groundBreakProjectorTemplate", _groundBreakProjectorTemplate);
    f.Field("_fadeTime", _fadeTime);
    f.Rule("_fadeTime", engine::FieldRule::Above(0));
}

void GroundBreakController::OnStart() {
    // A fade of no length would divide by zero: the data must give one.
    if (!(_fadeTime > 0)) {
        // The negated test also catches NaN, which a plain "<= 0" would let through.
        engine::log::Error("GroundBreakController: _fadeTime must be above 0; using 3");
        _fadeTime = 3;
    }
}

size_t GroundBreakController::AliveCount() const {
    return static_cast<size_t>(std::count_if(_groundBreakProjectorList.begin(),
                                             _groundBreakProjectorList.end(),
                                             [](const auto& h) { return static_cast<bool>(h); }));
}

// Nothing is placed while the controller is inactive, since the routine that removes the decal
// runs on it.
void GroundBreakController::CreateGroundBreak(const engine::Vec3& position, float height) {
    if (!_groundBreakProjectorTemplate || !IsActiveAndEnabled())
        return;
    engine::SceneObject* decal =
        engine::Instantiate(_groundBreakProjectorTemplate, position, engine::math::Identity());
    if (!decal)
        return;
    auto* projector = decal->GetComponent<GroundBreakProjector>();
    if (!projector) {
        engine::log::Error("GroundBreakController: the template has no GroundBreakProjector");
        engine::Destroy(decal);
        return;
    }
    // Height comes first: LayOnGround casts its ray down from the projector's position, and moving
    // the projector afterwards could carry a child decal off the ground.
    projector->SetProjectorHeight(height);
    projector->LayOnGround();
    engine::Handle<GroundBreakProjector> handle(projector);
    _groundBreakProjectorList.push_back(handle);
    StartRoutine(Fade(handle));
}

engine::Routine GroundBreakController::Fade(engine::Handle<GroundBreakProjector> projector) {
    projector->SetAlpha(START_ALPHA);
    co_await engine::WaitForSeconds(HOLD_SECONDS);
    float elapsed = 0;
    while (elapsed <= _fadeTime) {
        if (!projector)
            break;
        // With a fade time of 3, 1.5 s into the fade gives (1 - 0.5) * 0.6 = 0.3. The handle is
        // tested again each frame because the decal can be destroyed in between.
        projector->SetAlpha((1 - elapsed / _fadeTime) * START_ALPHA);
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    std::erase_if(_groundBreakProjectorList, [&](const auto& h) { return h == projector || !h; });
    if (projector)
        engine::Destroy(projector->Object());
}

}  // namespace game
