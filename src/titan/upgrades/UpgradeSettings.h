/*
 * Declares the data behind the health, damage and critical-hit upgrades: the base class holds the
 * names and the price numbers, and each final class adds a starting value and a step. The classes
 * declare getters but no setters, and a visitor reaches the members through the virtual Fields.
 */
#pragma once
// The settings asset of one upgrade track: the price and the track's value, both linear in the level.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class BaseUpgradeSettings : public engine::Asset {
    TITAN_INTERFACE(BaseUpgradeSettings)
public:
    const std::string& UpgradeName() const { return _upgradeName; }
    // The class name of the controller this asset configures, e.g. "HealthUpgradeController".
    const std::string& TypeName() const { return _controllerTypeName; }
    float BaseUpgradePrice() const { return _baseUpgradePrice; }
    float BaseUpgradePriceStep() const { return _baseUpgradePriceStep; }
    // A derived class that adds members overrides this, calls the base version and then passes its
    // own; a member left out never reaches the visitor.
    void Fields(engine::FieldVisitor& f) override;

protected:
    std::string _upgradeName;
    std::string _controllerTypeName;
    float _baseUpgradePrice = 0;
    float _baseUpgradePriceStep = 0;
};

class HealthUpgradeSettings final : public BaseUpgradeSettings {
    TITAN_CLASS(HealthUpgradeSettings)
public:
    float BaseHealth() const { return _baseHealth; }
    float HealthIncreaseStep() const { return _healthIncreaseStep; }
    void Fields(engine::FieldVisitor& f) override;

private:
    // The default already meets the Above(0) rule in Fields, which 0 would not.
    float _baseHealth = 100;
    float _healthIncreaseStep = 0;
};

class DamageUpgradeSettings final : public BaseUpgradeSettings {
    TITAN_CLASS(DamageUpgradeSettings)
public:
    float BaseDamage() const { return _baseDamage; }
    float DamageIncreaseStep() const { return _damageIncreaseStep; }
    void Fields(engine::FieldVisitor& f) override;

private:
    float _baseDamage = 1;
    float _damageIncreaseStep = 0;
};

class CritHitUpgradeSettings final : public BaseUpgradeSettings {
    TITAN_CLASS(CritHitUpgradeSettings)
public:
    // A fraction: 0.1 is 10 %.
    float BaseCritHitChance() const { return _baseCritHitChance; }
    float CritHitIncreaseStep() const { return _critHitIncreaseStep; }
    void Fields(engine::FieldVisitor& f) override;

private:
    // Both defaults lie at the low end of what Fields allows: no chance at the start and no rise
    // per step.
    float _baseCritHitChance = 0;
    float _critHitIncreaseStep = 0;
};

}  // namespace game
