/*
 * Bodies of two components: one hands its object to the engine to outlive scene loads, the other
 * stores its container and becomes the current instance, the latest injection winning.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/core/utils/DontDestroyObject.h"
#include "framework/core/utils/MIServiceLocator.h"

namespace Zemra::Core {

void DontDestroyObject::OnStart() {
    Object()->GetEngine().DontDestroyOnLoad(Object());
}

void MIServiceLocator::Inject(engine::di::Container& container) {
    m_container = &container;
    s_instance.Reset(this);
}

void MIServiceLocator::LogNotInjected() {
    engine::log::Error("MIServiceLocator: no container has injected the locator; no service can be resolved");
}

}  // namespace Zemra::Core
