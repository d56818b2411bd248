/*
 * Builds a simulator config from one text setting, handing back the defaults whenever that setting
 * is empty or names no known case.
 */
#include "ads/simulator/ZemraAdsSimulationConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace Zemra::Core::Ads {

ZemraAdsSimulationConfig ZemraAdsSimulationConfig::FromSettings(const engine::Settings& settings) {
    ZemraAdsSimulationConfig config;
    const std::string name = settings.GetString("ads.simulator.reward_case");
    if (name.empty())
        return config;
    AdsRewardCase rewardCase{};
    // On an unknown name rewardCase is dropped, so config still holds the RewardWatched it was
    // made with.
    if (engine::EnumFromName(name, rewardCase))
        config.SetRewardCase(rewardCase);
    else
        engine::log::Warning(
            "Settings: ads.simulator.reward_case must be RewardWatched, CloseReward, NoInternet "
            "or None; keeping RewardWatched");
    return config;
}

}  // namespace Zemra::Core::Ads
