#pragma once
// How much harder humans hit and how much more they take in later locations, per kind.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "vocabulary/GameEnums.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

struct EnemySettings {
    game::HumanType _humanType = game::HumanType::Human;
    float _damageStep = 0;
    float _healthStep = 0;

    void Fields(engine::FieldVisitor& f) {
        f.Field("_humanType", _humanType);
        f.Field("_damageStep", _damageStep);
        f.Field("_healthStep", _healthStep);
    }
};

class EnemyController : public SerializedSceneSingleton<EnemyController> {
    TITAN_CLASS(EnemyController)
public:
    void Fields(engine::FieldVisitor& f) override { f.Field("_enemySettings", _enemySettings); }

    float GetDamage(game::HumanType type, float baseDamage) const;
    float GetHealth(game::HumanType type, float baseHealth) const;
    std::vector<EnemySettings>& Settings() { return _enemySettings; }

private:
    const EnemySettings* Find(game::HumanType type) const;
    std::vector<EnemySettings> _enemySettings;
};

// The location number the scaling uses, counted from 1 (1 without a level controller).
int CurrentLocationNumber();

}  // namespace game
