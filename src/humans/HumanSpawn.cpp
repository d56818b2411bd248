/*
 * Releases each kind's humans in step with a curve. One routine works through the kinds and starts
 * a further routine for each; that one compares the curve's target with what it has already asked
 * for and orders the difference from HumansController.
 */
#include "humans/HumanSpawn.h"

#include <cmath>

#include "engine/core/Time.h"
#include "humans/HumansController.h"

namespace game {

void HumanSpawn::Fields(engine::FieldVisitor& f) {
    f.Field("_spawnCurve", _spawnCurve);
    f.Field("_duration", _duration);
    f.Rule("_duration", engine::FieldRule::Above(0));
    f.Field("_spawns", _spawns);
    f.Rule("_spawns", engine::FieldRule::Above(0));
}

int HumanSpawn::Quantity() const {
    int total = 0;
    for (const auto& [kind, count] : _spawns)
        total += count;
    return total;
}

// Rounds up, so with an empty curve, a duration of 10 and a count of 5, 2.5 seconds give 0.25 * 5
// = 1.25 and thus 2 humans.
int HumanSpawn::TargetAt(double elapsed, int count) const {
    const float fraction = _duration > 0 ? static_cast<float>(elapsed / _duration) : 1.0f;
    const float curve = _spawnCurve.Empty() ? fraction : _spawnCurve.Evaluate(fraction);
    return static_cast<int>(std::ceil(curve * static_cast<float>(count)));
}

void HumanSpawn::OnStart() {
    StartRoutine(SpawnAll());
}

engine::Routine HumanSpawn::SpawnAll() {
    for (const auto& [kind, count] : _spawns) {
        if (count <= 0)
            continue;
        co_await engine::WaitForSeconds(KIND_STAGGER);
        StartRoutine(SpawnKind(kind, count));
    }
}

engine::Routine HumanSpawn::SpawnKind(game::HumanType kind, int count) {
    double elapsed = 0;
    int spawned = 0;
    while (elapsed < _duration) {
        // Never more than the kind's count, whatever the curve's shape.
        const int target = std::min(TargetAt(elapsed, count), count);
        // Where the curve dips, the target falls below what was already ordered and nothing
        // happens.
        if (target > spawned) {
            if (HumansController* population = HumansController::Instance())
                population->SpawnHumans(kind, target - spawned);
            spawned = target;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
}

}  // namespace game
