#pragma once
// Subscriptions filed under keys, so a group of them can be ended together (panels file theirs under the
// stage they were made in). Keys compare by value: two equal enumeration values are the same key. No key
// stands for the container itself.

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reactive/Disposable.h"

namespace Zemra::Core {

class SubscriberKey {
public:
    SubscriberKey() = default;
    template <typename E>
    requires std::is_enum_v<E> SubscriberKey(E value)
        : type_(typeid(E)), number_(static_cast<int64_t>(value)) {}
    template <typename I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) SubscriberKey(I value)
        : type_(typeid(int64_t)), number_(static_cast<int64_t>(value)) {}
    SubscriberKey(std::string text) : type_(typeid(std::string)), text_(std::move(text)) {}
    SubscriberKey(const char* text) : SubscriberKey(std::string(text)) {}
    template <typename T>
    SubscriberKey(const T* object)
        : type_(typeid(const void*)), number_(static_cast<int64_t>(reinterpret_cast<uintptr_t>(object))) {}

    bool IsNone() const { return type_ == typeid(void); }
    auto operator<=>(const SubscriberKey& other) const {
        if (type_ != other.type_)
            return type_ < other.type_ ? std::strong_ordering::less : std::strong_ordering::greater;
        if (number_ != other.number_)
            return number_ <=> other.number_;
        return text_ <=> other.text_;
    }
    bool operator==(const SubscriberKey& other) const { return (*this <=> other) == 0; }

private:
    std::type_index type_ = typeid(void);
    int64_t number_ = 0;
    std::string text_;
};

class SubscribersContainer {
public:
    SubscribersContainer() = default;
    SubscribersContainer(const SubscribersContainer&) = delete;
    SubscribersContainer& operator=(const SubscribersContainer&) = delete;
    ~SubscribersContainer() { FreeAllSubscribers(); }

    // Subscribes `callback` to the observable (anything with Subscribe(callback) giving a Disposable)
    // and files the subscription under `subscriptionKey`.
    template <typename Source, typename Callback>
    void Subscribe(const Source& reactProp, Callback callback, SubscriberKey subscriptionKey = {}) {
        Add(reactProp.Subscribe(std::move(callback)), std::move(subscriptionKey));
    }
    // Files a subscription made elsewhere.
    void Add(engine::Disposable subscription, SubscriberKey subscriptionKey = {});

    // Ends the subscriptions of the key; the key stays, with none. A key never used does nothing.
    void FreeSubscribers(const SubscriberKey& subscriptionKey = {});
    // Ends every subscription and forgets every key.
    void FreeAllSubscribers();
    // No key, or no subscription under any key.
    bool IsEmpty() const;

private:
    std::map<SubscriberKey, std::vector<engine::Disposable>> m_subscribeMap;
};

}  // namespace Zemra::Core
