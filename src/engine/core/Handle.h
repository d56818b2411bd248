#pragma once
// Handle<T>: the way game code keeps an object or a component across frames. It reads as null once its
// target is destroyed, yet keeps the target's data alive and readable for whoever still holds it (Peek,
// operator->). T may be an interface implemented by a component.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/EngineObject.h"

namespace engine {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : owner_(other.owner_), keep_(other.keep_), ptr_(other.ptr_) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        owner_.reset();
        keep_.reset();
        if (!target)
            return;
        const EngineObject* base = AsObject(target);
        if (!base)
            return;
        owner_ = const_cast<EngineObject*>(base)->weak_from_this().lock();
        if (owner_)
            keep_ = owner_->KeepAlive();
    }

    // The target while it is alive, otherwise null.
    T* Get() const { return Alive() ? ptr_ : nullptr; }
    // The target whether or not it was destroyed: its data stays readable.
    T* Peek() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }

    bool Alive() const { return owner_ && !owner_->IsDestroyed(); }
    explicit operator bool() const { return Alive(); }

    // Identity: two handles to the same target are equal whether or not it is still alive.
    template <typename U>
    bool operator==(const Handle<U>& other) const {
        return ptr_ == other.ptr_;
    }
    bool operator==(const T* other) const { return ptr_ == other; }
    // Like the engine's objects, a destroyed target compares equal to null.
    bool operator==(std::nullptr_t) const { return !Alive(); }

private:
    template <typename U>
    friend class Handle;

    static const EngineObject* AsObject(T* target) {
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return target;
        } else {
            return dynamic_cast<const EngineObject*>(target);
        }
    }

    std::shared_ptr<EngineObject> owner_;
    std::shared_ptr<EngineObject> keep_;
    T* ptr_ = nullptr;
};

template <typename T>
Handle<T> MakeHandle(T* target) {
    return Handle<T>(target);
}

}  // namespace engine
