/*
 * Tells the class registry about the human, enemy and projectile classes and how they relate to
 * their bases. One function makes all the calls on the registry it is given and keeps no state of
 * its own. Components pass their base names in braces, while the two settings classes at the end
 * are registered as assets without a list.
 */
#include "humans/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "humans/EnemyController.h"
#include "humans/EnemyShootController.h"
#include "humans/Human.h"
#include "humans/HumanActions.h"
#include "humans/HumanAttacking.h"
#include "humans/HumanBullet.h"
#include "humans/HumanColor.h"
#include "humans/HumanSpawn.h"
#include "humans/HumanTrigger.h"
#include "humans/HumansController.h"
#include "humans/LocationSettings.h"
#include "humans/SpearReload.h"

namespace game {

void RegisterHumansClasses(engine::ClassRegistry& registry) {
    // Bases registered here come before the classes that name them: IAttacking and Human, then
    // HumanAttacking, then the three classes built on it.
    registry.Abstract(IAttacking::kClassName, engine::ClassKind::Interface);
    registry.RegisterComponent<Human>({InteractableObjectDamageble::kClassName});
    registry.RegisterComponent<HumanAttacking>({Human::kClassName, IAttacking::kClassName});
    registry.RegisterComponent<HumanSpear>({HumanAttacking::kClassName});
    registry.RegisterComponent<HumanShield>({HumanAttacking::kClassName});
    registry.RegisterComponent<HumanBow>({HumanAttacking::kClassName});
    registry.RegisterComponent<HumanTrigger>({"Behaviour"});
    registry.RegisterComponent<HumanColor>({"Behaviour"});
    registry.RegisterComponent<HumanThrowingBehaviour>({"Behaviour", IThrowable::kClassName});
    registry.RegisterComponent<HumanEatingBehaviour>({"Behaviour", IEatable::kClassName});
    registry.RegisterComponent<HumanBullet>({InteractableObject::kClassName, IDamageSource::kClassName});
    registry.RegisterComponent<EnemyShootController>({"Behaviour"});
    registry.RegisterComponent<Arrow>({ThrowableObject::kClassName});
    registry.RegisterComponent<Spear>({ThrowableObject::kClassName});
    registry.RegisterComponent<EnemyController>({"Behaviour"});
    registry.RegisterComponent<HumansController>({"Behaviour"});
    registry.RegisterComponent<HumanSpawn>({"Behaviour"});
    // The list mirrors the C++ bases, here Behaviour and IBuilding, so a change of bases in the
    // class has to be repeated in this call.
    registry.RegisterComponent<SpearReload>({"Behaviour", IBuilding::kClassName});
    registry.RegisterAsset<LocationSettings>();
    registry.RegisterAsset<EnemyShootSettings>();
}

}  // namespace game
