#pragma once
// The base of managers that exist once for the whole run at the root of the scene (the attribution
// managers). The first one made wins: it takes the class's name, moves to the root, is kept across scene
// loads and is Instance(); a later one destroys its own object when it is created.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Zemra::Core {

template <typename T>
class RootSingletonManager : public engine::Behaviour {
public:
    static T* Instance() { return s_instance.Get(); }

protected:
    // A subclass with its own creation step calls this first and stops when it gives false.
    void OnCreate() override { TakeInstance(); }

    bool TakeInstance() {
        T* current = s_instance.Get();
        if (current && current != this) {
            // Destroyed at once: deactivated now, so none of its hooks runs again, freed at the frame's end.
            Object()->SetActive(false);
            engine::Destroy(Object());
            return false;
        }
        Object()->SetName(std::string(T::kClassName));
        Object()->SetParent(nullptr);
        s_instance.Reset(static_cast<T*>(this));
        Object()->GetEngine().DontDestroyOnLoad(Object());
        return true;
    }

private:
    static inline engine::Handle<T> s_instance;
};

}  // namespace Zemra::Core
