/*
 * Particles are emitted in bursts and at a steady rate, then aged, moved and dropped in Simulate,
 * which OnUpdate calls with the frame time. Playing only controls emission: live particles go on
 * moving after a stop or the end of a cycle until their lifetime runs out. Positions are computed
 * from the object's pose at emission, so later movement of the object does not carry them along.
 * Size and colour are derived from age on request and are not stored.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Systems without a seed of their own take successive values from here, so they do not all emit
// the same pattern.
std::atomic<uint32_t> g_seedCounter{1};
constexpr float kGravity = -9.81f;
}  // namespace

void ParticleSystem::Fields(FieldVisitor& f) {
    f.Field("playOnAwake", _playOnAwake);
    f.Field("loop", _loop);
    f.Field("duration", _duration);
    f.Field("burstCount", _burstCount);
    f.Field("emissionRate", _emissionRate);
    f.Field("startLifetime", _startLifetime);
    f.Field("startSpeed", _startSpeed);
    f.Field("startSize", _startSize);
    f.Field("startColor", _startColor);
    f.Field("endSizeFactor", _endSizeFactor);
    f.Field("gravityModifier", _gravityModifier);
    f.Field("coneAngle", _coneAngle);
    f.Field("shapeRadius", _shapeRadius);
    f.Field("maxParticles", _maxParticles);
    f.Field("randomSeed", _randomSeed);
}

void ParticleSystem::OnCreate() {
    // PlaySelf and Emit may call this early; the guard keeps a later call from restarting the
    // random sequence.
    if (!seeded_) {
        rng_.seed(_randomSeed != 0 ? static_cast<uint32_t>(_randomSeed) : g_seedCounter.fetch_add(1));
        seeded_ = true;
    }
}

void ParticleSystem::OnEnable() {
    // Enabling a system that is already playing must not fire its burst again.
    if (_playOnAwake && !playing_)
        PlaySelf();
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (!withChildren || !Object())
        return;
    for (ParticleSystem* child : Object()->GetComponentsInChildren<ParticleSystem>()) {
        if (child != this)
            child->PlaySelf();
    }
}

void ParticleSystem::PlaySelf() {
    if (!seeded_)
        OnCreate();
    playing_ = true;
    // A restart resets the cycle and the fractional debt but keeps the particles already alive.
    cycleTime_ = 0;
    emissionDebt_ = 0;
    Emit(_burstCount);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    if (clear)
        particles_.clear();
    if (!withChildren || !Object())
        return;
    for (ParticleSystem* child : Object()->GetComponentsInChildren<ParticleSystem>()) {
        if (child != this)
            child->Stop(false, clear);
    }
}

void ParticleSystem::Emit(int count) {
    if (!seeded_)
        OnCreate();
    for (int i = 0; i < count; ++i)
        EmitOne();
}

float ParticleSystem::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped and not queued; a negative limit counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, _maxParticles))
        return;
    // A direction inside a cone about the object's up axis, uniform over the cap's area.
    const float halfAngle = std::clamp(_coneAngle, 0.0f, 180.0f) * math::kDeg2Rad;
    const float cosMin = std::cos(halfAngle);
    // The angle is measured from the axis, so 60 draws a cosine between 0.5 and 1, and 180 covers
    // the full sphere.
    const float cosTheta = Uniform(cosMin, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = Uniform(0, 2 * math::kPi);
    Vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};

    Particle p;
    Vec3 origin{0};
    Quat rotation = math::Identity();
    if (SceneObject* o = Object()) {
        origin = o->Position();
        rotation = o->Rotation();
    }
    const Vec3 dir = rotation * local;
    p.position = origin + dir * (_shapeRadius > 0 ? Uniform(0, _shapeRadius) : 0.0f);
    p.velocity = dir * _startSpeed;
    // The minimum keeps the age divisions in SizeOf and ColorOfImpl away from zero.
    p.lifetime = std::max(1e-3f, _startLifetime);
    p.size = _startSize;
    p.color = _startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0)
        return;
    // Age and move first, so particles emitted in this step start at their origin.
    const Vec3 gravity{0, kGravity * _gravityModifier, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_)
        return;
    // With a zero duration a looping system would take zero-length steps and never leave the loop
    // below.
    const float duration = std::max(1e-3f, _duration);
    float remaining = dt;
    while (remaining > 0 && playing_) {
        // Steps stop at the cycle's end, so a long frame can cross several cycles and fire each
        // burst.
        const float step = std::min(remaining, duration - cycleTime_);
        emissionDebt_ += _emissionRate * step;
        // The fraction carries over: 50 per second over 0.03 s makes 1.5, so one is emitted and
        // 0.5 waits.
        const int whole = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(whole);
        Emit(whole);
        cycleTime_ += step;
        remaining -= step;
        // The small tolerance absorbs rounding in the summed steps.
        if (cycleTime_ >= duration - 1e-6f) {
            if (_loop) {
                cycleTime_ = 0;
                Emit(_burstCount);
            } else {
                playing_ = false;
            }
        }
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = math::Clamp01(p.age / p.lifetime);
    return p.size * math::Lerp(1.0f, _endSizeFactor, t);
}

static Color ColorOfImpl(const Particle& p) {
    // Full colour for most of the life, then a fade over the last 40 %.
    const float t = math::Clamp01(p.age / p.lifetime);
    Color c = p.color;
    // At 80 % of the life the alpha factor is 0.5.
    c.a *= t < 0.6f ? 1.0f : math::Clamp01((1 - t) / 0.4f);
    return c;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return ColorOfImpl(p);
}

}  // namespace engine
