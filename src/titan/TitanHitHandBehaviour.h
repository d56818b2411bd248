#pragma once
// The bare-hand strike: the head turns to the point, the hands reach down to it, the impact is an area
// hit (and an island's destruction), then the hands come back and the Titan is free again.

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "vocabulary/GameInterfaces.h"

namespace game {

class TitanController;

class TitanHitHandBehaviour : public engine::Behaviour {
    TITAN_CLASS(TitanHitHandBehaviour)
public:
    static constexpr float HAND_REACH_SHORTFALL = 3;

    void Fields(engine::FieldVisitor& f) override;

    // Starts the strike on the Titan controller.
    void HitWithHand(IDestroyable* destroyable, engine::Vec3 worldPosition);
    // Where the hands root goes for a strike at `strike` from hands at `hands`.
    static engine::Vec3 HandsRootTarget(const engine::Vec3& hands, const engine::Vec3& strike);

private:
    engine::Routine Strike(engine::Handle<IDestroyable> destroyable, HandHitInfo info);

    engine::Handle<TitanController> _titanController;
    engine::Curve _hitCurve;
    float _hitHandForce = 10000;
    float _groundBreakProjectorHeight = 18;
};

}  // namespace game
