#pragma once
// Turns accumulated trauma into a decaying noise shake of the camera it sits on. Trauma falls by one per
// second. The offsets are laid over the pose the camera had when the shake began, so when the shake ends
// the camera is exactly where it would have been without it; ForgetOffsets takes the present pose as the
// new rest pose (the rig reset calls it).

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace game {

class StressReceiver : public engine::Behaviour {
    TITAN_CLASS(StressReceiver)
public:
    void Fields(engine::FieldVisitor& f) override;

    void InduceStress(float stress);
    float Trauma() const { return _trauma; }
    void ForgetOffsets();

    float TraumaExponent = 1;
    engine::Vec3 MaximumAngularShake{5, 5, 5};
    engine::Vec3 MaximumTranslationShake{0.75f, 0.75f, 0.75f};

    const engine::Vec3& LastPosition() const { return _lastPosition; }
    const engine::Vec3& LastRotation() const { return _lastRotation; }

    // Two-dimensional gradient noise in [0, 1].
    static float PerlinNoise(float x, float y);

protected:
    void OnLateUpdate() override;

private:
    float _trauma = 0;
    engine::Vec3 _lastPosition{0};
    engine::Vec3 _lastRotation{0};
    bool _shaking = false;
    engine::Vec3 _restPosition{0};
    engine::Quat _restRotation{1, 0, 0, 0};
};

}  // namespace game
