/*
 * Files subscriptions by key and ends them by key or all together, moving them out of the map
 * first so that the loop never walks a list that can change under it.
 */
#include "framework/core/utils/SubscribersContainer.h"

namespace Zemra::Core {

void SubscribersContainer::Add(engine::Disposable subscription, SubscriberKey subscriptionKey) {
    m_subscribeMap[std::move(subscriptionKey)].push_back(std::move(subscription));
}

void SubscribersContainer::FreeSubscribers(const SubscriberKey& subscriptionKey) {
    auto it = m_subscribeMap.find(subscriptionKey);
    if (it == m_subscribeMap.end())
        return;
    // A subscription ended here may file another under the same key: end only what was there.
    std::vector<engine::Disposable> ending = std::move(it->second);
    it->second.clear();
    for (auto& d : ending)
        d.Dispose();
}

void SubscribersContainer::FreeAllSubscribers() {
    // What is filed while these end lands in the emptied map and stays there.
    auto all = std::move(m_subscribeMap);
    m_subscribeMap.clear();
    for (auto& [key, list] : all)
        for (auto& d : list)
            d.Dispose();
}

bool SubscribersContainer::IsEmpty() const {
    // FreeSubscribers leaves its key with an empty list, so the lists are checked, not the map's
    // size.
    for (const auto& [key, list] : m_subscribeMap)
        if (!list.empty())
            return false;
    return true;
}

}  // namespace Zemra::Core
