/*
 * Registers the physics component classes with a ClassRegistry, each with the name of its parent;
 * the abstract Collider and Joint entries come ahead of the concrete classes that name them.
 */
#include "engine/physics/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsClasses(ClassRegistry& registry) {
    registry.RegisterComponent<Rigidbody>({"Component"});
    // An abstract entry carries no C++ type, just a name, a kind and its parents.
    registry.Abstract("Collider", ClassKind::Component, {"Component"});
    registry.RegisterComponent<BoxCollider>({"Collider"});
    registry.RegisterComponent<SphereCollider>({"Collider"});
    registry.RegisterComponent<CapsuleCollider>({"Collider"});
    registry.RegisterComponent<MeshCollider>({"Collider"});
    registry.Abstract("Joint", ClassKind::Component, {"Component"});
    registry.RegisterComponent<FixedJoint>({"Joint"});
    registry.RegisterComponent<CharacterJoint>({"Joint"});
}

}  // namespace engine
