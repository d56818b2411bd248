#pragma once
// The ordering contract of installers and waiters: lower Order values come first.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zemra::Core {

class IOrder {
public:
    virtual ~IOrder() = default;
    virtual int32_t Order() const = 0;
};

struct OrderExtension {
    // Order of an object; one that does not implement IOrder counts as 0.
    template <typename T>
    static int32_t OrderOf(const T* object) {
        if constexpr (std::is_base_of_v<IOrder, T>) {
            return object ? object->Order() : 0;
        } else if constexpr (std::is_polymorphic_v<T>) {
            const auto* ordered = dynamic_cast<const IOrder*>(object);
            return ordered ? ordered->Order() : 0;
        } else {
            return 0;
        }
    }
    // The comparison by Order, ascending: negative, zero or positive as x comes before, with or after y.
    template <typename T, typename U>
    static int Sorter(const T* x, const U* y) {
        const int32_t a = OrderOf(x);
        const int32_t b = OrderOf(y);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // Sorts by Order, ascending; equal orders keep their places.
    template <typename T>
    static void SortByOrder(std::vector<std::shared_ptr<T>>& items) {
        std::stable_sort(items.begin(), items.end(),
                         [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
                             return Sorter(a.get(), b.get()) < 0;
                         });
    }
};

}  // namespace Zemra::Core
