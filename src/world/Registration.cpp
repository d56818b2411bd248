/*
 * Enters the game interfaces and the world's components in the class registry, each with the names
 * of its bases. The interfaces go in as abstract entries, ahead of the components that name them.
 * A class that data files name but that has no line here is not made known by this function.
 */
#include "world/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "world/GroundSkirt.h"
#include "world/InteractableObject.h"
#include "world/InteractableObjectDamageble.h"
#include "world/RagdollComponent.h"
#include "world/SandboxObjects.h"
#include "world/ThrowableObject.h"

namespace game {

void RegisterWorldClasses(engine::ClassRegistry& registry) {
    using engine::ClassKind;
    // ITitanAction is entered before the five interfaces below that list it as their base.
    registry.Abstract(ITitanAction::kClassName, ClassKind::Interface);
    registry.Abstract(IInteractable::kClassName, ClassKind::Interface);
    registry.Abstract(IDestroyable::kClassName, ClassKind::Interface, {ITitanAction::kClassName});
    registry.Abstract(IDamageTarget::kClassName, ClassKind::Interface);
    registry.Abstract(IDamageSource::kClassName, ClassKind::Interface);
    registry.Abstract(ICollisionTarget::kClassName, ClassKind::Interface);
    registry.Abstract(IHitSource::kClassName, ClassKind::Interface, {ITitanAction::kClassName});
    registry.Abstract(IThrowable::kClassName, ClassKind::Interface, {ITitanAction::kClassName});
    registry.Abstract(IShootable::kClassName, ClassKind::Interface, {ITitanAction::kClassName});
    registry.Abstract(IEatable::kClassName, ClassKind::Interface, {ITitanAction::kClassName});

    // Each list names direct bases only. SandboxTarget, for example, lists
    // InteractableObjectDamageble and reaches IDamageTarget and ICollisionTarget through that
    // entry. A change of a class's bases in its header has to be repeated here by hand.
    registry.RegisterComponent<InteractableObject>({"Behaviour", IInteractable::kClassName});
    registry.RegisterComponent<InteractableObjectDamageble>(
        {InteractableObject::kClassName, IDamageTarget::kClassName, ICollisionTarget::kClassName});
    registry.RegisterComponent<ThrowableObject>({"Behaviour"});
    registry.RegisterComponent<RagdollComponent>({"Behaviour"});
    registry.RegisterComponent<GroundSkirt>({"Behaviour"});
    registry.RegisterComponent<SandboxCrate>(
        {InteractableObject::kClassName, IThrowable::kClassName, IDamageSource::kClassName});
    registry.RegisterComponent<SandboxTarget>(
        {InteractableObjectDamageble::kClassName, IDestroyable::kClassName});
}

}  // namespace game
