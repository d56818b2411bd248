#pragma once
// The simple kinds: tents (humans come out of them), mountains (humans come out, nothing hurts them).

#include "engine/core/StaticEvent.h"
#include "world/buildings/BaseBuilding.h"

namespace game {

class TentBuilding : public BaseBuilding {
    TITAN_CLASS(TentBuilding)
public:
    static engine::StaticEvent<> OnTentDestroyed;
    TitanActionType GetAction() const override { return TitanActionType::HitTentBuilding; }

protected:
    void ApplyFatalDamage() override;
};

class MountainBuilding : public BaseBuilding {
    TITAN_CLASS(MountainBuilding)
public:
    static engine::StaticEvent<> OnMountainDestroyed;
    TitanActionType GetAction() const override { return TitanActionType::HitMountainBuilding; }

protected:
    void StartUp() override;
};

}  // namespace game
