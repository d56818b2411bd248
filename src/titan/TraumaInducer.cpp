/*
 * Waits for the delay, plays the particle systems under this object, then stresses the receivers
 * in range once, using their positions at that moment.
 */
#include "titan/TraumaInducer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "titan/StressReceiver.h"

namespace game {

void TraumaInducer::Fields(engine::FieldVisitor& f) {
    f.Field("Delay", Delay);
    f.Field("MaximumStress", MaximumStress);
    f.Field("Range", Range);
}

// With a range of 45 and a maximum of 0.6, a distance of 22.5 gives q = 0.5 and a stress of 0.75 *
// 0.6 = 0.45. A range of 0 or less gives 0 and avoids the division.
float TraumaInducer::StressAt(float distance) const {
    const float q = Range > 0 ? engine::math::Clamp01(distance / Range) : 1;
    return (1 - q * q) * MaximumStress;
}

void TraumaInducer::OnStart() {
    StartRoutine(Induce());
}

engine::Routine TraumaInducer::Induce() {
    co_await engine::WaitForSeconds(Delay);
    for (engine::ParticleSystem* particles : Object()->GetComponentsInChildren<engine::ParticleSystem>())
        particles->Play(false);
    const engine::Vec3 here = Object()->Position();
    for (StressReceiver* receiver : Object()->GetEngine().FindObjectsOfType<StressReceiver>()) {
        const float d = glm::length(receiver->Object()->Position() - here);
        if (d <= Range)
            receiver->InduceStress(StressAt(d));
    }
}

}  // namespace game
