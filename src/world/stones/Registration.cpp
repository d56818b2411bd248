#include "world/stones/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "world/stones/Stones.h"

namespace game {

void RegisterStonesClasses(engine::ClassRegistry& registry) {
    registry.RegisterComponent<BaseStone>({InteractableObject::kClassName, IDamageSource::kClassName});
    registry.RegisterComponent<Stone>({BaseStone::kClassName});
    registry.RegisterComponent<BigStone>({BaseStone::kClassName});
    registry.RegisterComponent<ComplexStone>({BaseStone::kClassName});
    registry.RegisterComponent<StoneThrowingBehaviour>({"Behaviour", IThrowable::kClassName});
    registry.RegisterComponent<StonesController>({"Behaviour"});
}

}  // namespace game
