/*
 * Hands the settings of the upgrade tracks to a field visitor, one name and member at a time, and
 * gives each number a rule on its range. The derived versions call the base version first, so the
 * visitor meets the shared name, controller type and price fields before the track's own.
 */
#include "titan/upgrades/UpgradeSettings.h"

namespace game {

void BaseUpgradeSettings::Fields(engine::FieldVisitor& f) {
    f.Field("_upgradeName", _upgradeName);
    f.Field("_controllerTypeName", _controllerTypeName);
    f.Field("_baseUpgradePrice", _baseUpgradePrice);
    f.Rule("_baseUpgradePrice", engine::FieldRule::AtLeast(0));
    f.Field("_baseUpgradePriceStep", _baseUpgradePriceStep);
    f.Rule("_baseUpgradePriceStep", engine::FieldRule::AtLeast(0));
}

void HealthUpgradeSettings::Fields(engine::FieldVisitor& f) {
    BaseUpgradeSettings::Fields(f);
    f.Field("_baseHealth", _baseHealth);
    // Stricter than the step's rule: a base health of 0 breaks it, while a step of 0 is allowed.
    f.Rule("_baseHealth", engine::FieldRule::Above(0));
    f.Field("_healthIncreaseStep", _healthIncreaseStep);
    f.Rule("_healthIncreaseStep", engine::FieldRule::AtLeast(0));
}

void DamageUpgradeSettings::Fields(engine::FieldVisitor& f) {
    BaseUpgradeSettings::Fields(f);
    f.Field("_baseDamage", _baseDamage);
    f.Rule("_baseDamage", engine::FieldRule::AtLeast(0));
    f.Field("_damageIncreaseStep", _damageIncreaseStep);
    f.Rule("_damageIncreaseStep", engine::FieldRule::AtLeast(0));
}

void CritHitUpgradeSettings::Fields(engine::FieldVisitor& f) {
    BaseUpgradeSettings::Fields(f);
    f.Field("_baseCritHitChance", _baseCritHitChance);
    // The chance is a fraction, so 10 % is entered as 0.1; a 10 falls outside the range.
    f.Rule("_baseCritHitChance", engine::FieldRule::Between(0, 1));
    f.Field("_critHitIncreaseStep", _critHitIncreaseStep);
    f.Rule("_critHitIncreaseStep", engine::FieldRule::AtLeast(0));
}

}  // namespace game
