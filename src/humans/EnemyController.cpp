/*
 * Raises a human's base damage and health by a fixed step for each location after the first, with
 * the steps taken from the first settings entry of its kind.
 */
#include "humans/EnemyController.h"

#include "flow/LevelController.h"

namespace game {

int CurrentLocationNumber() {
    const LevelController* level = LevelController::Instance();
    return level ? level->CurrentLocationId() : 1;
}

const EnemySettings* EnemyController::Find(game::HumanType type) const {
    for (const EnemySettings& s : _enemySettings) {
        if (s._humanType == type)
            return &s;
    }
    return nullptr;
}

float EnemyController::GetDamage(game::HumanType type, float baseDamage) const {
    const EnemySettings* s = Find(type);
    // With a step of 2 and a base of 10, location 4 gives 2 * 3 + 10 = 16. Location 1, or a kind
    // without settings, gives the base.
    return s ? s->_damageStep * static_cast<float>(CurrentLocationNumber() - 1) + baseDamage : baseDamage;
}

float EnemyController::GetHealth(game::HumanType type, float baseHealth) const {
    const EnemySettings* s = Find(type);
    return s ? s->_healthStep * static_cast<float>(CurrentLocationNumber() - 1) + baseHealth : baseHealth;
}

}  // namespace game
