#pragma once
// The base of the analytics back ends, one component per service. It takes from the hub only the events
// routed to its own service, drops them while the user's consent is Disabled, and keeps them in order
// while its service is not ready yet, to send them once it is. The waiting list is bounded: past
// m_maxAwaitingEvents the oldest is dropped and counted.
//
// A subclass says which service it is (Type), whether that service takes events now (IsInitialized) and
// how an event is handed to it (SendEvent); it calls OnInitialized when its service becomes ready, and
// an override of OnShareAnalyticsDataValueSet calls this base first.

#include <cstddef>
#include <deque>
#include <string>

#include "analytics/hub/AnalyticsEvent.h"
#include "analytics/hub/AnalyticsType.h"
#include "engine/core/Component.h"

namespace Zemra::Core::Analytics {

class AnalyticsManager : public engine::Behaviour {
    TITAN_INTERFACE(AnalyticsManager)
public:
    static constexpr int DEFAULT_MAX_AWAITING_EVENTS = 1000;

    std::string_view ClassName() const override { return kClassName; }
    void Fields(engine::FieldVisitor& f) override;

    virtual AnalyticsType Type() const = 0;
    virtual bool IsInitialized() const = 0;

    // Stores the status; Disabled empties the queue, an enabled one flushes it when the service is ready.
    virtual void OnShareAnalyticsDataValueSet(AnalyticsStatus status);
    // The service became ready: flush when sending is enabled.
    virtual void OnInitialized();

    // Straight to the service: no routing, consent or queue.
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters);
    // Routing, consent, then send and log, or queue.
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType);
    void SendAwaitingAnalyticsEvents();
    // "[event_<service>] <event text>".
    void LogEvent(const AnalyticsEvent& analyticsEvent) const;

    AnalyticsStatus SendStatus() const { return m_sendStatus; }
    const std::deque<AnalyticsEvent>& AwaitingAnalyticsEvents() const { return m_awaitingAnalyticsEvents; }
    size_t DroppedAwaitingEvents() const { return m_droppedAwaitingEvents; }
    void SetMaxAwaitingEvents(int maxAwaitingEvents) { m_maxAwaitingEvents = maxAwaitingEvents; }

protected:
    virtual void SendEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;

    // A back end at the root survives scene loads.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // At creation: a status that is not enabled is applied as a consent change.
    void ApplyStatusIfNotEnabled();

    AnalyticsStatus m_sendStatus = AnalyticsStatus::Enabled;

private:
    void Await(const AnalyticsEvent& analyticsEvent);

    std::deque<AnalyticsEvent> m_awaitingAnalyticsEvents;
    int m_maxAwaitingEvents = DEFAULT_MAX_AWAITING_EVENTS;
    size_t m_droppedAwaitingEvents = 0;
};

}  // namespace Zemra::Core::Analytics
