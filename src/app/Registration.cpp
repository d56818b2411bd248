#include "app/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "engine/fx/Registration.h"
#include "engine/nav/Registration.h"
#include "engine/render/Registration.h"

namespace app {

void RegisterAllClasses(engine::ClassRegistry& registry) {
    // One line per module; keep them in layer order.
    engine::RegisterCoreClasses(registry);
    engine::RegisterNavClasses(registry);
    engine::RegisterFxClasses(registry);
    engine::RegisterRenderClasses(registry);
}

}  // namespace app
