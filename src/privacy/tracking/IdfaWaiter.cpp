/*
 * Ties the loader's waiter to the controller's Completed property: Execute subscribes, then
 * triggers the step.
 */
#include "privacy/tracking/IdfaWaiter.h"

namespace Zemra::Modules::Idfa {

void IdfaWaiter::Inject(engine::di::Container& container) {
    AbstractWaiter::Inject(container);
    m_controller = container.Resolve<IdfaController>();
}

void IdfaWaiter::Execute() {
    if (!m_controller) {
        Complete(true);
        return;
    }
    m_completed.Dispose();
    m_completed = m_controller->Completed.AsObservable()
                      .Where([](const bool& done) { return done; })
                      .First()
                      .Subscribe([this](const bool&) { Complete(true); });
    // Must follow the subscription: ShowRequest sets Completed during this call, so the waiter may
    // complete before Execute returns.
    m_controller->ShowRequest();
}

}  // namespace Zemra::Modules::Idfa
