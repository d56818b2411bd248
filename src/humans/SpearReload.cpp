/*
 * Turns the static event for a human reaching a spear reload into a delayed spawn. While enabled,
 * the component listens and starts one routine per arrival, so several waits can overlap. Each
 * routine ends by asking HumansController, if there is one, for the replacement.
 */
#include "humans/SpearReload.h"

#include "engine/core/SceneObject.h"
#include "humans/Human.h"
#include "humans/HumansController.h"

namespace game {

void SpearReload::Fields(engine::FieldVisitor& f) {
    f.Field("_health", _health);
    f.Rule("_health", engine::FieldRule::Above(0));
    f.Field("_humanEntryTransform", _humanEntryTransform);
    f.Field("_spawnTime", _spawnTime);
    f.Rule("_spawnTime", engine::FieldRule::AtLeast(0));
}

void SpearReload::OnEnable() {
    _reached = Human::OnSpearReloadHumanReached.Subscribe([this](Human* human) {
        if (IsActiveAndEnabled())
            StartRoutine(Reload(engine::Handle<Human>(human)));
    });
}

void SpearReload::OnDisable() {
    _reached = {};
}

// A handle is kept across the wait instead of a raw pointer, because the human can be destroyed
// before _spawnTime has passed.
engine::Routine SpearReload::Reload(engine::Handle<Human> human) {
    co_await engine::WaitForSeconds(_spawnTime);
    if (HumansController* population = HumansController::Instance())
        population->SpawnSpearReloadHuman(human.Peek());
}

}  // namespace game
