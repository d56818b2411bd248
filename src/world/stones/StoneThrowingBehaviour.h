#pragma once
// The throw of a held stone of any kind.

#include "world/ThrowReleaseBehaviour.h"
#include "world/stones/BaseStone.h"

namespace game {

class StoneThrowingBehaviour final : public ThrowReleaseBehaviour<BaseStone, TitanActionType::StoneThrow> {
    TITAN_CLASS(StoneThrowingBehaviour)
};

}  // namespace game
