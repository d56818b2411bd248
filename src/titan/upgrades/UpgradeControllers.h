#pragma once
// One upgrade track: a level from 1 that rises by one per purchase, and its settings asset. The class and
// the level are what the save keeps.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "titan/upgrades/UpgradeSettings.h"

namespace game {

class IUpgradeController {
public:
    // Years of purchases at prices that grow with every level; a saved level above this is damage, and
    // a track stops rising here.
    static constexpr int kMaxLevel = 1000;

    virtual ~IUpgradeController() = default;
    virtual std::string_view TypeName() const = 0;

    const std::string& UpgradeName() const { return _upgradeName; }
    void SetUpgradeName(std::string name) { _upgradeName = std::move(name); }
    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int level) { _currentLevel = level; }

    // The price of going from `level` (default: the current one) to the next.
    float GetPrice(std::optional<int> level = std::nullopt) const;
    // Keeps `settings` when it is of this track's settings class, else keeps nothing.
    virtual void Init(std::shared_ptr<BaseUpgradeSettings> settings) = 0;
    bool HasSettings() const { return Settings() != nullptr; }
    // Pays the price from the player's coins and raises the level; false (nothing changed) when the coins
    // do not reach the price or the track is at kMaxLevel.
    bool TryUpgrade();
    // The rewarded-video upgrade (nothing at kMaxLevel).
    void UpgradeWithoutMoney();

    // Told after every level change (the registry saves at the end of that frame).
    std::function<void()> Changed;

protected:
    virtual const BaseUpgradeSettings* Settings() const = 0;
    int Level(std::optional<int> level) const { return level.value_or(_currentLevel); }

    std::string _upgradeName;
    int _currentLevel = 1;
};

template <typename SettingsT>
class UpgradeControllerOf : public IUpgradeController {
public:
    void Init(std::shared_ptr<BaseUpgradeSettings> settings) override {
        _settings = std::dynamic_pointer_cast<SettingsT>(std::move(settings));
    }

protected:
    const BaseUpgradeSettings* Settings() const override { return _settings.get(); }
    std::shared_ptr<SettingsT> _settings;
};

class HealthUpgradeController final : public UpgradeControllerOf<HealthUpgradeSettings> {
public:
    static constexpr std::string_view kClassName = "HealthUpgradeController";
    std::string_view TypeName() const override { return kClassName; }
    float GetHealth(std::optional<int> level = std::nullopt) const;
};

class DamageUpgradeController final : public UpgradeControllerOf<DamageUpgradeSettings> {
public:
    static constexpr std::string_view kClassName = "DamageUpgradeController";
    std::string_view TypeName() const override { return kClassName; }
    float GetDamage(std::optional<int> level = std::nullopt) const;
};

class CritHitUpgradeController final : public UpgradeControllerOf<CritHitUpgradeSettings> {
public:
    static constexpr std::string_view kClassName = "CritHitUpgradeController";
    std::string_view TypeName() const override { return kClassName; }
    float GetCritHitChance(std::optional<int> level = std::nullopt) const;
    // A roll of 0..99 is critical when it is above 0 and at most the chance in percent.
    bool CheckCritChance() const;
    // The current chance in whole percent, as the rolls use it.
    int CritPercent() const;
    // The same rule for a given roll.
    bool IsCritRoll(int roll) const;
};

// A controller of the named class, or null when the name is none of the three.
std::unique_ptr<IUpgradeController> MakeUpgradeController(std::string_view typeName);

}  // namespace game
