#include "titan/upgrades/UpgradeSettings.h"

namespace game {

void BaseUpgradeSettings::Fields(engine::FieldVisitor& f) {
    f.Field("_upgradeName", _upgradeName);
    f.Field("_controllerTypeName", _controllerTypeName);
    f.Field("_baseUpgradePrice", _baseUpgradePrice);
    f.Field("_baseUpgradePriceStep", _baseUpgradePriceStep);
}

void HealthUpgradeSettings::Fields(engine::FieldVisitor& f) {
    BaseUpgradeSettings::Fields(f);
    f.Field("_baseHealth", _baseHealth);
    f.Field("_healthIncreaseStep", _healthIncreaseStep);
}

void DamageUpgradeSettings::Fields(engine::FieldVisitor& f) {
    BaseUpgradeSettings::Fields(f);
    f.Field("_baseDamage", _baseDamage);
    f.Field("_damageIncreaseStep", _damageIncreaseStep);
}

void CritHitUpgradeSettings::Fields(engine::FieldVisitor& f) {
    BaseUpgradeSettings::Fields(f);
    f.Field("_baseCritHitChance", _baseCritHitChance);
    f.Field("_critHitIncreaseStep", _critHitIncreaseStep);
}

}  // namespace game
