/*
 * Gives every analytics back end its consent state, its queue and its registration with the hub. A
 * routed event is dropped, sent or queued by CustomEvent, depending on the consent and on whether
 * the service is ready. The queue empties when consent and readiness have both arrived, in either
 * order: OnShareAnalyticsDataValueSet covers the one, OnInitialized the other.
 */
#include "analytics/hub/AnalyticsManager.h"

#include "analytics/hub/ZemraAdsAnalytics.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Zemra::Core::Analytics {

void AnalyticsManager::Fields(engine::FieldVisitor& f) {
    f.Field("m_maxAwaitingEvents", m_maxAwaitingEvents);
}

void AnalyticsManager::OnCreate() {
    // Only a root object is kept across scene loads; a child lives as long as its parent.
    if (Object() && !Object()->Parent())
        Object()->GetEngine().DontDestroyOnLoad(Object());
}

void AnalyticsManager::ApplyStatusIfNotEnabled() {
    if (!IsEnabled(m_sendStatus))
        OnShareAnalyticsDataValueSet(m_sendStatus);
}

void AnalyticsManager::OnEnable() {
    ZemraAdsAnalytics::Instance().RegisterAnalyticsManager(*this);
}

void AnalyticsManager::OnDisable() {
    ZemraAdsAnalytics::Instance().UnregisterAnalyticsManager(*this);
}

void AnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    m_sendStatus = status;
    // Disabled discards what waits, while Awaiting leaves the queue as it is until a decision
    // comes.
    if (status == AnalyticsStatus::Disabled) {
        m_awaitingAnalyticsEvents.clear();
    } else if (IsEnabled(status) && IsInitialized()) {
        SendAwaitingAnalyticsEvents();
    }
}

void AnalyticsManager::OnInitialized() {
    if (IsEnabled(m_sendStatus))
        SendAwaitingAnalyticsEvents();
}

void AnalyticsManager::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    SendEvent(name, parameters);
}

void AnalyticsManager::CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType) {
    if (!HasFlag(analyticsType, Type()))
        return;
    if (m_sendStatus == AnalyticsStatus::Disabled)
        return;
    if (IsInitialized()) {
        SendEvent(analyticsEvent.Name(), analyticsEvent.Parameters());
        LogEvent(analyticsEvent);
    } else {
        Await(analyticsEvent);
    }
}

void AnalyticsManager::Await(const AnalyticsEvent& analyticsEvent) {
    // At least 1, whatever the field holds: with 0 the loop below would pop from an empty queue,
    // and a negative number would turn into a huge limit.
    const size_t limit = m_maxAwaitingEvents < 1 ? 1 : static_cast<size_t>(m_maxAwaitingEvents);
    while (m_awaitingAnalyticsEvents.size() >= limit) {
        m_awaitingAnalyticsEvents.pop_front();
        ++m_droppedAwaitingEvents;
        // Warns at the 1st drop and then at the 100th, 200th and so on, so a service that never
        // gets ready does not flood the log.
        if (m_droppedAwaitingEvents == 1 || m_droppedAwaitingEvents % 100 == 0)
            engine::log::Warning("[event_" + std::string(LowerName(Type())) +
                                 "] the service is not ready and " + std::to_string(limit) +
                                 " events wait; the oldest is dropped (" +
                                 std::to_string(m_droppedAwaitingEvents) + " so far)");
    }
    m_awaitingAnalyticsEvents.push_back(analyticsEvent);
}

void AnalyticsManager::SendAwaitingAnalyticsEvents() {
    // Taken out first: an event that cannot go now waits in a fresh queue, never in the one being read.
    std::deque<AnalyticsEvent> awaiting;
    awaiting.swap(m_awaitingAnalyticsEvents);
    // Goes back through CustomEvent so that consent and readiness are checked anew for each event;
    // passing the back end's own type makes the routing test succeed.
    for (const AnalyticsEvent& analyticsEvent : awaiting)
        CustomEvent(analyticsEvent, Type());
}

void AnalyticsManager::LogEvent(const AnalyticsEvent& analyticsEvent) const {
    engine::log::Info("[event_" + std::string(LowerName(Type())) + "] " + analyticsEvent.ToString());
}

}  // namespace Zemra::Core::Analytics
