#pragma once
// An effect that shakes every camera near it: after a delay it plays its particles and stresses each
// receiver within range, fully at its centre and falling off with the square of the distance.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"

namespace game {

class TraumaInducer : public engine::Behaviour {
    TITAN_CLASS(TraumaInducer)
public:
    void Fields(engine::FieldVisitor& f) override;

    float Delay = 1;
    float MaximumStress = 0.6f;
    float Range = 45;

    // The stress a receiver at distance `d` gets.
    float StressAt(float distance) const;

protected:
    void OnStart() override;

private:
    engine::Routine Induce();
};

}  // namespace game
