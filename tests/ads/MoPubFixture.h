#pragma once
// The MoPub module as the container makes it: the core installer's stand-bys, the MoPub installer with a
// configuration whose keys come from the test's secrets, the SDK's stand-in playing the test's script, and
// a recording analytics seam. Every key has its own recognisable text, so a test can look for it.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/AdsFixture.h"
#include "ads/mopub/MoPubAdConfig.h"
#include "ads/mopub/MoPubAdManager.h"
#include "ads/mopub/MoPubInstaller.h"
#include "engine/di/Container.h"
#include "framework/core/commands/AbstractCommand.h"
#include "services/mopub/MoPubSdkStandIn.h"

namespace ads_testing {

// The clear text of each key: "<platform>-<setting>-key-text".
std::string KeyText(const std::string& setting, const std::string& platform);
// Settings JSON with ads.backend and every MoPub key.
std::string MoPubSettings(const std::string& backend = "mediation");
// A quick script: everything fills in 0.1 s, ads last 1 s, the viewer watches to the end.
services::mopub::MoPubScript QuickScript();

class MoPubTest : public AdsTest {
protected:
    MoPubTest();
    ~MoPubTest() override;
    void TearDown() override;

    // Installs and builds the container (the script may be changed before).
    void Install();
    // Runs the MoPub waiter's command; true when it completed with success within a frame or two.
    bool RunWaiter();
    // Install, the waiter, and frames until the three ads are loaded.
    void StartLoaded();

    // The journal's lines as "call Name" / "notify Name".
    std::vector<std::string> JournalEntries() const;
    // The journal lines (JSON texts) whose call or notification is `name`.
    std::vector<std::string> JournalLinesOf(const std::string& name) const;
    std::vector<std::string> AnalyticsNames() const { return analytics->Names(); }

    services::mopub::MoPubScript script = QuickScript();
    std::shared_ptr<Zemra::Ads::Mopub::MoPubAdConfig> config =
        std::make_shared<Zemra::Ads::Mopub::MoPubAdConfig>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<engine::di::Container> container;
    std::shared_ptr<services::mopub::MoPubSdkStandIn> sdk;
    std::shared_ptr<Zemra::Ads::Mopub::MoPubAdManager> ads;
};

}  // namespace ads_testing
