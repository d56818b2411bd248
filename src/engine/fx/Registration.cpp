/*
 * Adds the effect components to the registry handed in, each with a list naming Behaviour; an
 * effect class added later needs its own include and line here.
 */
#include "engine/fx/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "engine/fx/AudioListener.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/Decal.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void RegisterFxClasses(ClassRegistry& registry) {
    registry.RegisterComponent<ParticleSystem>({"Behaviour"});
    registry.RegisterComponent<Decal>({"Behaviour"});
    registry.RegisterComponent<AudioListener>({"Behaviour"});
    registry.RegisterComponent<AudioSource>({"Behaviour"});
}

}  // namespace engine
