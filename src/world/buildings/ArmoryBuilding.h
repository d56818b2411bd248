#pragma once
// The armory: a plain human that reaches it is given a weapon and, after the arming time, the population
// brings out an armed human in its place. Humans still inside when it is destroyed die with it.

#include <vector>

#include "engine/core/StaticEvent.h"
#include "world/buildings/BaseBuilding.h"

namespace game {

class ArmoryBuilding : public BaseBuilding {
    TITAN_CLASS(ArmoryBuilding)
public:
    static engine::StaticEvent<> OnArmoryDestroyed;

    void Fields(engine::FieldVisitor& f) override;
    TitanActionType GetAction() const override { return TitanActionType::HitArmoryBuilding; }

    float SpawnTime() const { return _spawnTime; }
    const std::vector<engine::Handle<InteractableObjectDamageble>>& ArmoringHumanList() const {
        return _armoringHumanList;
    }
    // The arming of one visitor (the armory's listener of the arrival event).
    void OnArmoryHumanReached(InteractableObjectDamageble* human);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ApplyFatalDamage() override;

private:
    engine::Routine Arming(engine::Handle<InteractableObjectDamageble> human);
    game::HumanType PickType() const;

    std::vector<game::HumanType> _availableHumanTypes;
    float _spawnTime = 1.5f;
    std::vector<engine::Handle<InteractableObjectDamageble>> _armoringHumanList;
    engine::ScopedConnection _humanReached;
};

}  // namespace game
