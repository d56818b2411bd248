/*
 * Adds the event receiver to the registry as an abstract interface and Animator as a component
 * listed with "Behaviour".
 */
#include "engine/anim/Registration.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"

namespace engine::anim {

void RegisterAnimClasses(ClassRegistry& registry) {
    registry.Abstract(IAnimationEventReceiver::kClassName, ClassKind::Interface);
    registry.RegisterComponent<Animator>({"Behaviour"});
}

}  // namespace engine::anim
