#pragma once
// How the game scene's controllers reach the framework's services (the ad service, the analytics hub):
// a component in the game scene that binds nothing and, when the scene's container injects it, becomes
// Instance() and resolves services from that container.
//
//   if (auto* locator = MIServiceLocator::Instance()) _ads = locator->GetService<IAds>();

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "framework/core/context/IInjectable.h"

namespace Zemra::Core {

class MIServiceLocator : public engine::Behaviour, public IInjectable {
    TITAN_CLASS(MIServiceLocator)
public:
    static MIServiceLocator* Instance() { return s_instance.Get(); }

    void Inject(engine::di::Container& container) override;

    // Null (logged) when the service is not bound or the locator was never injected.
    template <typename T>
    std::shared_ptr<T> GetService() {
        if (!m_container) {
            LogNotInjected();
            return nullptr;
        }
        return m_container->Resolve<T>();
    }

private:
    static void LogNotInjected();
    static inline engine::Handle<MIServiceLocator> s_instance;
    engine::di::Container* m_container = nullptr;
};

}  // namespace Zemra::Core
