#include "app/Registration.h"

#include "engine/core/ClassRegistry.h"

namespace app {

void RegisterAllClasses(engine::ClassRegistry& registry) {
    // One line per module; keep them in layer order.
    engine::RegisterCoreClasses(registry);
}

}  // namespace app
