#pragma once
// The start-up waiter of the mediation network (Order -45): starts the SDK, then AppsFlyer's ad-revenue
// module (when the attribution module is installed), and completes at once; it does not wait for the SDK
// to report itself initialised.

#include <memory>

#include "ads/mopub/MoPubAdManager.h"
#include "analytics/attribution/AppsFlyerManager.h"
#include "framework/core/loader/AbstractWaiter.h"

namespace Zemra::Ads::Mopub {

class MoPubWaiter : public Zemra::Core::AbstractWaiter {
public:
    static constexpr int32_t ORDER = -45;

    int32_t Order() const override { return ORDER; }
    void Inject(engine::di::Container& container);

protected:
    void Execute() override;

private:
    std::shared_ptr<MoPubAdManager> m_moPubAdManager;
    std::shared_ptr<Zemra::Core::Analytics::AppsFlyerManager> m_appsFlyerManager;
};

}  // namespace Zemra::Ads::Mopub
