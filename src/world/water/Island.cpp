/*
 * Answers a strike on the island with a splash and its sound at the struck point, leaving the
 * island itself untouched, and lets a controller replace the island with a new one from a
 * template.
 */
#include "world/water/Island.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Audio.h"
#include "world/TimedEffect.h"

namespace game {

void Island::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_damageFXTemplate", _damageFXTemplate);
}

void Island::StartUp() {
    InteractableObject::StartUp();
    // Switched on from the start, because TryGet refuses the take and so no take could enable it.
    _isActionAvailable = true;
}

void Island::ApplyDestroy(const ApplyDestroyDamageInfo& info) {
    // The hand strike fills only the struck point.
    TimedEffect::Play(_damageFXTemplate, info._groundBreakPosition, SPLASH_LIFETIME);
    engine::Audio::PlayAt("splash", info._groundBreakPosition);
}

void IslandHittingBehaviour::OnCreate() {
    _parent.Reset(GetComponent<Island>());
}

void IslandController::Fields(engine::FieldVisitor& f) {
    f.Field("_islandTemplate", _islandTemplate);
}

void IslandController::CreateIsland() {
    if (Island* old = _island.Get())
        engine::Destroy(old->Object());
    // Emptied before the new one is made, so a failed instantiation leaves no island recorded.
    _island.Reset();
    engine::SceneObject* made = engine::Instantiate(_islandTemplate, Object() ? Object()->Parent() : nullptr);
    if (made)
        _island.Reset(made->GetComponent<Island>());
}

}  // namespace game
