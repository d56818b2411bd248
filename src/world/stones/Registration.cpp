/*
 * Registers the stone components, each with a list of class names it is registered under. The
 * three derived stones name BaseStone, while the throwing behaviour and the controller name
 * Behaviour.
 */
#include "world/stones/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "world/stones/BaseStone.h"
#include "world/stones/BigStone.h"
#include "world/stones/ComplexStone.h"
#include "world/stones/Stone.h"
#include "world/stones/StoneThrowingBehaviour.h"
#include "world/stones/StonesController.h"

namespace game {

void RegisterStonesClasses(engine::ClassRegistry& registry) {
    registry.RegisterComponent<BaseStone>({InteractableObject::kClassName, IDamageSource::kClassName});
    registry.RegisterComponent<Stone>({BaseStone::kClassName});
    registry.RegisterComponent<BigStone>({BaseStone::kClassName});
    registry.RegisterComponent<ComplexStone>({BaseStone::kClassName});
    // "Behaviour" is written as a plain string, unlike the kClassName constants, so the compiler
    // will not catch a misspelling.
    registry.RegisterComponent<StoneThrowingBehaviour>({"Behaviour", IThrowable::kClassName});
    registry.RegisterComponent<StonesController>({"Behaviour"});
}

}  // namespace game
