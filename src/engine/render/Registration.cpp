/*
 * Enters the three render components in a class registry, each together with the name of the C++
 * class it derives from, Behaviour.
 */
#include "engine/render/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RegisterRenderClasses(ClassRegistry& registry) {
    registry.RegisterComponent<Camera>({"Behaviour"});
    registry.RegisterComponent<Light>({"Behaviour"});
    registry.RegisterComponent<MeshRenderer>({"Behaviour"});
}

}  // namespace engine
