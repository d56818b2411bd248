/*
 * Completes an event with the default parameters, then offers it to the live back ends one after
 * another; routing and consent are decided in each of them, not here. The hub refers to back ends
 * through handles that can turn empty, so Managers() filters them for every broadcast. It also
 * keeps the consent status, which lets a back end that registers late catch up with changes it did
 * not hear.
 */
#include "analytics/hub/ZemraAdsAnalytics.h"

#include "analytics/hub/AnalyticsManager.h"
#include "engine/core/Log.h"

namespace Zemra::Core::Analytics {

namespace {
std::shared_ptr<ZemraAdsAnalytics>& Slot() {
    static std::shared_ptr<ZemraAdsAnalytics> instance;
    return instance;
}
}  // namespace

// After ResetInstance the next call makes a new hub, but a holder of the earlier pointer keeps the
// earlier hub alive.
std::shared_ptr<ZemraAdsAnalytics> ZemraAdsAnalytics::InstancePtr() {
    auto& instance = Slot();
    if (!instance)
        instance = std::make_shared<ZemraAdsAnalytics>();
    return instance;
}

ZemraAdsAnalytics& ZemraAdsAnalytics::Instance() {
    return *InstancePtr();
}

void ZemraAdsAnalytics::ResetInstance() {
    Slot().reset();
}

void ZemraAdsAnalytics::CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                                    AnalyticsType analyticsType, bool trackDefaultParams) {
    CustomEvent(AnalyticsEvent(eventName, parameters ? *parameters : AnalyticsParameters{}), analyticsType,
                trackDefaultParams);
}

void ZemraAdsAnalytics::CustomEvent(AnalyticsEvent analyticsEvent, AnalyticsType analyticsType,
                                    bool trackDefaultParams) {
    if (trackDefaultParams) {
        for (auto& [name, value] : m_parametersFiller.Run()) {
            // The caller named it on purpose: its value goes out, and the clash is worth knowing about.
            if (!analyticsEvent.MutableParameters().Add(name, value))
                engine::log::Warning("Analytics: the event '" + analyticsEvent.Name() + "' sets '" + name +
                                     "' itself; its own value is sent instead of the default");
        }
    }
    // Managers() returns a list of its own, so a back end that registers or leaves during the loop
    // does not disturb the iteration.
    for (AnalyticsManager* manager : Managers())
        manager->CustomEvent(analyticsEvent, analyticsType);
}

void ZemraAdsAnalytics::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    // Stored before the loop, so that a back end registering while the change is passed on is
    // given the new status.
    m_sendStatus = status;
    for (AnalyticsManager* manager : Managers())
        manager->OnShareAnalyticsDataValueSet(status);
}

void ZemraAdsAnalytics::RegisterAnalyticsManager(AnalyticsManager& manager) {
    std::erase_if(m_managers, [](const engine::Handle<AnalyticsManager>& h) { return !h; });
    for (const auto& known : m_managers) {
        if (known.Get() == &manager)
            return;
    }
    m_managers.emplace_back(&manager);
    // A back end starts as Enabled, so under a Disabled hub it is told here; when the two agree
    // there is no call.
    if (manager.SendStatus() != m_sendStatus)
        manager.OnShareAnalyticsDataValueSet(m_sendStatus);
}

void ZemraAdsAnalytics::UnregisterAnalyticsManager(AnalyticsManager& manager) {
    std::erase_if(m_managers, [&manager](const engine::Handle<AnalyticsManager>& h) {
        return !h || h.Peek() == &manager;
    });
}

std::vector<AnalyticsManager*> ZemraAdsAnalytics::Managers() const {
    std::vector<AnalyticsManager*> live;
    for (const auto& handle : m_managers) {
        if (AnalyticsManager* manager = handle.Get())
            live.push_back(manager);
    }
    return live;
}

}  // namespace Zemra::Core::Analytics
