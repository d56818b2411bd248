#pragma once
// Every controller of the game is one scene component reached through the static Instance() of its class.
// The instance registers itself when it is created and the latest one wins; the reference is never
// cleared, so once its object is destroyed (its level scene unloaded, say) Instance() reads as null.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

template <typename T>
class SceneSingleton : public engine::Behaviour {
public:
    static T* Instance() { return s_instance.Get(); }
    static engine::Handle<T> InstanceHandle() { return s_instance; }

protected:
    // A subclass with its own creation step calls this first.
    void OnCreate() override { s_instance.Reset(static_cast<T*>(this)); }

private:
    static inline engine::Handle<T> s_instance;
};

// The same contract for controllers whose data holds dictionaries or interface-typed members. Our field
// binding handles those for every component, so the two bases differ only in name.
template <typename T>
class SerializedSceneSingleton : public SceneSingleton<T> {};

}  // namespace game
