/*
 * A start-up step that initialises the injected controller when there is one and reports
 * completion either way.
 */
#include "analytics/ua/UAEventsWaiter.h"

#include "analytics/ua/UAEventsController.h"
#include "engine/core/Log.h"

namespace Zemra::Core::Analytics {

void UAEventsWaiter::Inject(engine::di::Container& container) {
    AbstractWaiter::Inject(container);
    m_controller = container.Resolve<UAEventsController>();
}

void UAEventsWaiter::Execute() {
    if (m_controller) {
        m_controller->Init();
    } else {
        engine::log::Error("UAEventsWaiter: no UAEventsController is bound; the milestones do not start");
    }
    // Outside the branch, so a missing controller costs only the milestones and the step still
    // completes.
    Complete(true);
}

}  // namespace Zemra::Core::Analytics
