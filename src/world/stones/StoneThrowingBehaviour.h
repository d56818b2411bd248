#pragma once
// The throw of a held stone of any kind.

#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"
#include "world/stones/BaseStone.h"

namespace game {

class StoneThrowingBehaviour : public engine::Behaviour, public TitanActionFlags, public IThrowable {
    TITAN_CLASS(StoneThrowingBehaviour)
public:
    StoneThrowingBehaviour() { _isActionAvailable = false; }
    TitanActionType GetAction() const override { return TitanActionType::StoneThrow; }
    void Throw(const engine::Vec3& directionVector) override;

protected:
    void OnCreate() override;
    void OnDestroy() override { _parent.Reset(); }

private:
    engine::Handle<BaseStone> _parent;
};

}  // namespace game
