#pragma once
// Billboard particles: a burst when played, an optional steady emission, straight-line motion with
// gravity, a fade at the end of each particle's life. The simulation is here; the renderer draws what
// Particles() holds. Each system draws from its own random source so effects never disturb the game's.

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSystem : public Behaviour {
    TITAN_CLASS(ParticleSystem)
public:
    bool OnlyDraws() const override { return true; }
    // --- settings (data fields) ---
    bool _playOnAwake = true;
    bool _loop = false;
    float _duration = 1;       // one cycle of emission, seconds
    int _burstCount = 20;      // particles emitted at the start of each cycle
    float _emissionRate = 0;   // particles per second during a cycle
    float _startLifetime = 1;  // seconds
    float _startSpeed = 3;     // metres per second
    float _startSize = 0.3f;   // metres
    Color _startColor{1, 1, 1, 1};
    float _endSizeFactor = 1;    // size at the end of life, relative to the start size
    float _gravityModifier = 0;  // fraction of the world's gravity (0, -9.81, 0)
    float _coneAngle = 180;      // spread about the object's up axis, degrees (180: every direction)
    float _shapeRadius = 0;      // particles start within this distance of the object
    int _maxParticles = 500;
    int _randomSeed = 0;  // 0: a seed of its own, drawn from a counter

    void Fields(FieldVisitor& f) override;

    // --- control ---
    // Starts a cycle (its burst first), with the systems on active descendant objects too unless told.
    void Play(bool withChildren = true);
    // Stops emitting (here and, unless told, on active descendants); particles alive finish their lives
    // unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once, whether or not the system is playing.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing, or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    size_t ParticleCount() const { return particles_.size(); }
    std::span<const Particle> Particles() const { return particles_; }
    // Advances the simulation by `dt` seconds (the engine calls it every frame with the game's delta).
    void Simulate(float dt);

    // Size and colour of a particle at its current age (the renderer draws these).
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void PlaySelf();
    void EmitOne();
    float Uniform(float lo, float hi);

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emissionDebt_ = 0;
};

}  // namespace engine
