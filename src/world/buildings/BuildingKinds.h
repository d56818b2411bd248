#pragma once
// The simple kinds: tents (humans come out of them), mountains (humans come out, nothing hurts them).

#include "world/buildings/BaseBuilding.h"

namespace game {

class TentBuilding : public BaseBuilding {
    TITAN_CLASS(TentBuilding)
public:
    static engine::Event<> OnTentDestroyed;
    TitanActionType GetAction() const override { return TitanActionType::HitTentBuilding; }

protected:
    void ApplyFatalDamage() override;
};

class MountainBuilding : public BaseBuilding {
    TITAN_CLASS(MountainBuilding)
public:
    static engine::Event<> OnMountainDestroyed;
    TitanActionType GetAction() const override { return TitanActionType::HitMountainBuilding; }

protected:
    void StartUp() override;
};

}  // namespace game
