#pragma once
// State that a process-wide facade keeps per engine (the listeners of a static event): made on first use,
// keyed by the facade's address, destroyed with the engine that holds it.

#include <memory>
#include <unordered_map>

namespace engine {

class EngineLocals {
public:
    EngineLocals() = default;
    EngineLocals(const EngineLocals&) = delete;
    EngineLocals& operator=(const EngineLocals&) = delete;

    template <typename T>
    T& Get(const void* key) {
        auto& slot = values_[key];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    template <typename T>
    T* Find(const void* key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    // shared_ptr<void> keeps each value's own deleter.
    std::unordered_map<const void*, std::shared_ptr<void>> values_;
};

// The locals of the current engine; null while there is none.
EngineLocals* CurrentEngineLocals();

}  // namespace engine
