#pragma once

namespace engine {
class ClassRegistry;

// The effect classes: ParticleSystem, Decal, AudioListener, AudioSource.
void RegisterFxClasses(ClassRegistry& registry);
}  // namespace engine
