#pragma once
// The common base of scene objects and components: an identity and the destruction state that handles
// read. Every engine object lives in a shared_ptr so that a handle can keep its data readable after it is
// destroyed.

#include <cstdint>
#include <memory>

namespace engine {

class EngineObject : public std::enable_shared_from_this<EngineObject> {
public:
    virtual ~EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    uint64_t InstanceId() const { return id_; }
    // True once the object has been destroyed (at the end of the frame its destruction was asked in).
    bool IsDestroyed() const { return destroyed_; }
    // True from the moment its destruction was asked for.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // What a handle must also keep alive for this object's data to stay readable (a component's object).
    virtual std::shared_ptr<EngineObject> KeepAlive() const { return nullptr; }

protected:
    EngineObject();

private:
    friend class Engine;
    uint64_t id_;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
};

}  // namespace engine
