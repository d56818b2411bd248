/*
 * Creates, starts and stops effect objects. Play makes a new object that is removed by itself,
 * while Show and Stop work on one that its owner keeps.
 */
#include "world/TimedEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/ParticleSystem.h"

namespace game {

engine::SceneObject* TimedEffect::Play(const engine::TemplateRef& effect, const engine::Vec3& position,
                                       double lifetime) {
    if (!effect)
        return nullptr;
    engine::SceneObject* object = engine::Instantiate(effect, position, engine::math::Identity(), nullptr);
    if (!object)
        return nullptr;
    // An effect without a particle system is still created and still removed on time.
    if (auto* particles = object->GetComponent<engine::ParticleSystem>())
        particles->Play();
    // Removal is scheduled at once, so the caller may ignore the returned object but must not keep
    // the plain pointer beyond the lifetime.
    engine::Destroy(object, lifetime);
    return object;
}

void TimedEffect::Show(engine::SceneObject* effect) {
    if (!effect)
        return;
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>())
        particles->Play();
}

void TimedEffect::Stop(engine::SceneObject* effect) {
    if (!effect)
        return;
    // The object itself stays active.
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>())
        particles->Stop();
}

}  // namespace game
