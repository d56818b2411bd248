/*
 * Computes prices and values of the upgrade tracks and raises their levels. Each amount is linear
 * in the level: the base at level 1, plus one step for every level above it. Both ways of
 * upgrading stop at kMaxLevel and call Changed after the new level is set, so a listener sees the
 * new value.
 */
#include "titan/upgrades/UpgradeControllers.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "flow/PlayerController.h"

namespace game {

float IUpgradeController::GetPrice(std::optional<int> level) const {
    const BaseUpgradeSettings* s = Settings();
    if (!s)
        return 0;
    // With a base of 100 and a step of 50, going from level 3 to 4 costs 100 + 50 * 2 = 200.
    return s->BaseUpgradePrice() + s->BaseUpgradePriceStep() * static_cast<float>(Level(level) - 1);
}

bool IUpgradeController::TryUpgrade() {
    PlayerController* player = PlayerController::Instance();
    if (!player || _currentLevel >= kMaxLevel)
        return false;
    // Read before the level rises, since afterwards it would be the next level's price. Coins
    // exactly equal to the price are enough.
    const float price = GetPrice();
    if (player->Money() < price)
        return false;
    player->ReduceMoney(price);
    _currentLevel += 1;
    if (Changed)
        Changed();
    return true;
}

void IUpgradeController::UpgradeWithoutMoney() {
    if (_currentLevel >= kMaxLevel)
        return;
    _currentLevel += 1;
    if (Changed)
        Changed();
}

float HealthUpgradeController::GetHealth(std::optional<int> level) const {
    if (!_settings)
        return 0;
    return _settings->BaseHealth() + _settings->HealthIncreaseStep() * static_cast<float>(Level(level) - 1);
}

float DamageUpgradeController::GetDamage(std::optional<int> level) const {
    if (!_settings)
        return 0;
    return _settings->BaseDamage() + _settings->DamageIncreaseStep() * static_cast<float>(Level(level) - 1);
}

// The chance as a fraction, for any level; the rolls use CritPercent instead.
float CritHitUpgradeController::GetCritHitChance(std::optional<int> level) const {
    if (!_settings)
        return 0;
    return _settings->BaseCritHitChance() +
           _settings->CritHitIncreaseStep() * static_cast<float>(Level(level) - 1);
}

int CritHitUpgradeController::CritPercent() const {
    if (!_settings)
        return 0;
    // The data promises steps of whole percent (0.05 and 0.02 a level: 5, 7, 9, ... 15 %), but neither
    // fraction is exact in a float, so truncating the product loses a point at some levels (14.999...
    // gives 14). Worked in double with a margin far below a percent, the promised step is the step given.
    const double chance = static_cast<double>(_settings->BaseCritHitChance()) +
                          static_cast<double>(_settings->CritHitIncreaseStep()) * (Level(std::nullopt) - 1);
    // At 0.05 and 0.02 a level, level 3 works out at about 9 percent; the small margin keeps a
    // value just under 9 from flooring to 8.
    return engine::math::ToIntSaturating(std::floor(chance * 100.0 + 1e-4));
}

// At 5 percent the rolls 1 to 5 are critical, five of the hundred. Leaving out 0 keeps that count
// exact.
bool CritHitUpgradeController::IsCritRoll(int roll) const {
    return roll > 0 && roll <= CritPercent();
}

bool CritHitUpgradeController::CheckCritChance() const {
    return IsCritRoll(engine::GameRandom().Range(0, 100));
}

// The save stores these class names, so renaming one makes its saved entry unknown and the
// registry drops it with its level.
std::unique_ptr<IUpgradeController> MakeUpgradeController(std::string_view typeName) {
    if (typeName == HealthUpgradeController::kClassName)
        return std::make_unique<HealthUpgradeController>();
    if (typeName == DamageUpgradeController::kClassName)
        return std::make_unique<DamageUpgradeController>();
    if (typeName == CritHitUpgradeController::kClassName)
        return std::make_unique<CritHitUpgradeController>();
    return nullptr;
}

}  // namespace game
