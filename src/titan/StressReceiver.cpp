/*
 * Each late update raises the trauma to an exponent, scales six noise channels by the result and
 * writes the camera's local pose as rest pose plus offsets, then lowers the trauma. The rest pose
 * is captured when a shake begins, and _shaking marks it as in use until the first update without
 * shake restores it. InduceStress only adds trauma, so overlapping calls merge into one shake.
 */
#include "titan/StressReceiver.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

namespace {

// Quintic blend: 0 stays 0, 0.5 stays 0.5 and 1 stays 1, with zero slope and curvature at both
// ends, so the noise shows no creases where cells meet.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Gradient of one lattice corner from a hash of its coordinates.
float Gradient(int ix, int iy, float dx, float dy) {
    // Unsigned arithmetic wraps by definition, also for negative coordinates. A corner hashes the
    // same from whichever cell asks, which is what makes neighbouring cells join.
    uint32_t h = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    switch (h & 7u) {
        case 0:
            return dx + dy;
        case 1:
            return dx - dy;
        case 2:
            return -dx + dy;
        case 3:
            return -dx - dy;
        case 4:
            return dx;
        case 5:
            return -dx;
        case 6:
            return dy;
        default:
            return -dy;
    }
}

}  // namespace

float StressReceiver::PerlinNoise(float x, float y) {
    // Floor, not a plain cast, keeps the fraction in [0, 1) for negative input: -0.3 gives cell -1
    // and fraction 0.7.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float u = Fade(fx), v = Fade(fy);
    const float n00 = Gradient(x0, y0, fx, fy);
    const float n10 = Gradient(x0 + 1, y0, fx - 1, fy);
    const float n01 = Gradient(x0, y0 + 1, fx, fy - 1);
    const float n11 = Gradient(x0 + 1, y0 + 1, fx - 1, fy - 1);
    const float nx0 = n00 + (n10 - n00) * u;
    const float nx1 = n01 + (n11 - n01) * u;
    const float n = nx0 + (nx1 - nx0) * v;  // about [-1, 1]
    return engine::math::Clamp01(0.5f + 0.5f * n);
}

void StressReceiver::Fields(engine::FieldVisitor& f) {
    f.Field("_trauma", _trauma);
    f.Field("TraumaExponent", TraumaExponent);
    f.Field("MaximumAngularShake", MaximumAngularShake);
    f.Field("MaximumTranslationShake", MaximumTranslationShake);
}

// The ceiling of 1 keeps the offsets within the maxima for a positive exponent: 0.7 plus 0.5 gives
// 1, not 1.2.
void StressReceiver::InduceStress(float stress) {
    _trauma = engine::math::Clamp01(_trauma + stress);
}

// A running shake does not capture its rest pose again, so the new one has to be taken here.
void StressReceiver::ForgetOffsets() {
    _lastPosition = engine::Vec3(0);
    _lastRotation = engine::Vec3(0);
    if (Object()) {
        _restPosition = Object()->LocalPosition();
        _restRotation = Object()->LocalRotation();
    }
}

void StressReceiver::OnLateUpdate() {
    engine::SceneObject& camera = *Object();
    // With an exponent of 2, a trauma of 0.5 shakes at 0.25 of the maxima.
    const float shake = std::pow(_trauma, TraumaExponent);
    if (shake > 0) {
        if (!_shaking) {
            _shaking = true;
            // Captured before the first offset is written; doing it on later frames would take in
            // the previous offset and make the camera drift.
            _restPosition = camera.LocalPosition();
            _restRotation = camera.LocalRotation();
        }
        // Time runs along the noise's second axis, and the seed picks a separate row for each
        // channel.
        const float t = static_cast<float>(engine::Time::TimeSinceStart()) * 25;
        auto n = [t](float seed) {
            return 2 * PerlinNoise(seed, t) - 1;
        };
        _lastPosition = MaximumTranslationShake * engine::Vec3(n(0), n(1), n(2)) * shake;
        _lastRotation = MaximumAngularShake * engine::Vec3(n(3), n(4), n(5)) * shake;
        camera.SetLocalPosition(_restPosition + _lastPosition);
        camera.SetLocalRotation(_restRotation * engine::math::FromEuler(_lastRotation));
        _trauma = engine::math::Clamp01(_trauma - engine::Time::DeltaTime());
    } else if (_shaking) {
        // Runs once per shake; after it the camera's pose is left to others.
        camera.SetLocalPosition(_restPosition);
        camera.SetLocalRotation(_restRotation);
        _lastPosition = engine::Vec3(0);
        _lastRotation = engine::Vec3(0);
        _shaking = false;
    }
}

}  // namespace game
