/*
 * Numbers engine objects in the order they are constructed.
 */
#include "engine/core/EngineObject.h"

namespace engine {

namespace {
// Shared by every engine in the process; id 0 stays unused.
uint64_t g_nextId = 1;
}

EngineObject::EngineObject() : id_(g_nextId++) {}

}  // namespace engine
