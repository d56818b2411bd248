/*
 * Finds a decal among its children or, failing that, its parents, and drives that decal's alpha
 * and height. The projector's own object takes the height it is given, while a decal on a separate
 * object is dropped to the ground.
 */
#include "titan/GroundBreakProjector.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/Decal.h"
#include "engine/physics/Physics.h"
#include "world/TransformExtensions.h"

namespace game {

namespace {
// Keeps the decal from lying in the same plane as the surface.
constexpr float kAboveGround = 0.02f;
}

void GroundBreakProjector::OnCreate() {
    engine::Decal* decal = Object()->GetComponentInChildren<engine::Decal>(true);
    if (!decal)
        decal = Object()->GetComponentInParent<engine::Decal>(true);
    _projector.Reset(decal);
}

void GroundBreakProjector::SetAlpha(float alpha) {
    if (engine::Decal* decal = _projector.Get())
        decal->SetFloat("_Alpha", alpha);
}

void GroundBreakProjector::SetProjectorHeight(float height) {
    TransformExtensions::SetPosY(*Object(), height);
}

// A decal on this very object is left alone, since lowering it would undo the height just set. A
// hit at y 1.5 puts the decal at 1.52; with no hit it goes to 0.02.
void GroundBreakProjector::LayOnGround() {
    engine::Decal* decal = _projector.Get();
    if (!decal || decal->Object() == Object())
        return;
    const engine::Vec3 from = Object()->Position();
    engine::RaycastHit hit;
    const uint32_t solids = engine::Physics::kDefaultRaycastLayers;
    float groundY = 0;
    if (engine::Physics::Raycast(engine::math::Ray{from, {0, -1, 0}}, hit, engine::Physics::kInfinity, solids,
                                 engine::QueryTriggers::Ignore))
        groundY = hit.point.y;
    TransformExtensions::SetPosY(*decal->Object(), groundY + kAboveGround);
}

}  // namespace game
