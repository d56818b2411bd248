#include "titan/upgrades/UpgradeControllers.h"

#include "engine/core/Engine.h"
#include "flow/PlayerController.h"

namespace game {

float IUpgradeController::GetPrice(std::optional<int> level) const {
    const BaseUpgradeSettings* s = Settings();
    if (!s)
        return 0;
    return s->BaseUpgradePrice() + s->BaseUpgradePriceStep() * static_cast<float>(Level(level) - 1);
}

bool IUpgradeController::TryUpgrade() {
    PlayerController* player = PlayerController::Instance();
    if (!player)
        return false;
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

float CritHitUpgradeController::GetCritHitChance(std::optional<int> level) const {
    if (!_settings)
        return 0;
    return _settings->BaseCritHitChance() +
           _settings->CritHitIncreaseStep() * static_cast<float>(Level(level) - 1);
}

bool CritHitUpgradeController::IsCritRoll(int roll) const {
    const int threshold = static_cast<int>(GetCritHitChance() * 100.0f);
    return roll > 0 && roll <= threshold;
}

bool CritHitUpgradeController::CheckCritChance() const {
    return IsCritRoll(engine::GameRandom().Range(0, 100));
}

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
