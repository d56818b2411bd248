#pragma once
// Waiting for reactive results inside routines:
//   Single<bool> loaded = storage->Load(controller, key);
//   co_await WaitForSingle(loaded);

#include "engine/core/Routine.h"
#include "engine/reactive/Observable.h"

namespace engine {

template <typename T>
detail::WaitAwaiter WaitForSingle(Single<T> result) {
    return WaitUntil([result] { return result.IsDone(); });
}

// Resumes once the property holds a value for which `predicate` is true (checked once a frame).
template <typename T, typename Predicate>
detail::WaitAwaiter WaitForValue(ReadOnlyReactiveProperty<T> property, Predicate predicate) {
    return WaitUntil([property, predicate] { return predicate(property.Value()); });
}

}  // namespace engine
