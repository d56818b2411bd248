#include "titan/upgrades/CritHitController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/ParticleSystem.h"

namespace game {

void CritHitController::ShowCritHitEffect(const engine::Vec3& pos) {
    if (!_critHitTemplate) {
        engine::log::Warning("CritHitController: no crit effect template");
        return;
    }
    engine::SceneObject* effect = engine::Instantiate(_critHitTemplate, pos, engine::math::Identity());
    if (!effect)
        return;
    _critHit = engine::Handle<engine::SceneObject>(effect);
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>())
        particles->Play();
    // Destroyed by the engine's delayed destruction, which needs no routine of ours to stay alive.
    effect->GetEngine().Destroy(effect, kEffectSeconds);
}

}  // namespace game
