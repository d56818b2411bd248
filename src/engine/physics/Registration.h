#pragma once

namespace engine {

class ClassRegistry;

// Rigidbody, the colliders and the joints, under the names data files use.
void RegisterPhysicsClasses(ClassRegistry& registry);

}  // namespace engine
