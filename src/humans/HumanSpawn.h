#pragma once
// Brings the level's humans in along a curve over the spawn duration, each kind on its own routine,
// the kinds starting half a second apart. Starts when its object is activated at level start.

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "vocabulary/GameEnums.h"

namespace game {

class HumanSpawn : public engine::Behaviour {
    TITAN_CLASS(HumanSpawn)
public:
    static constexpr double KIND_STAGGER = 0.5;

    void Fields(engine::FieldVisitor& f) override;

    float Duration() const { return _duration; }
    int Quantity() const;
    engine::OrderedMap<game::HumanType, int>& Spawns() { return _spawns; }
    engine::Curve& SpawnCurve() { return _spawnCurve; }
    void SetDuration(float seconds) { _duration = seconds; }
    // How many of `count` the curve asks for at `elapsed` seconds.
    int TargetAt(double elapsed, int count) const;

protected:
    void OnStart() override;

private:
    engine::Routine SpawnAll();
    engine::Routine SpawnKind(game::HumanType kind, int count);

    engine::Curve _spawnCurve;
    float _duration = 10;
    engine::OrderedMap<game::HumanType, int> _spawns;
};

}  // namespace game
