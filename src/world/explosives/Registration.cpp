/*
 * Enters the explosive objects and the behaviours for throwing and shooting them in the class
 * registry, with the names of their bases.
 */
#include "world/explosives/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "world/explosives/Cannon.h"
#include "world/explosives/CannonBall.h"
#include "world/explosives/CannonShootingBehaviour.h"
#include "world/explosives/TNT.h"

namespace game {

void RegisterExplosivesClasses(engine::ClassRegistry& registry) {
    // Both objects that are thrown and the ball that is fired count as damage sources, so they
    // share this list.
    const std::initializer_list<std::string_view> damaging = {InteractableObject::kClassName,
                                                              IDamageSource::kClassName};
    registry.RegisterComponent<TNT>(damaging);
    registry.RegisterComponent<Cannon>(damaging);
    registry.RegisterComponent<CannonBall>(damaging);
    registry.RegisterComponent<TNTThrowingBehaviour>({"Behaviour", IThrowable::kClassName});
    // A cannon has two behaviours under different interfaces: it is shootable while balls are left
    // and throwable afterwards.
    registry.RegisterComponent<CannonThrowingBehaviour>({"Behaviour", IThrowable::kClassName});
    registry.RegisterComponent<CannonShootingBehaviour>({"Behaviour", IShootable::kClassName});
}

}  // namespace game
