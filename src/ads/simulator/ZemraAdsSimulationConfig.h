#pragma once
// What the ads simulator makes of every rewarded request: the outcome and how long the pretend ad runs.
// The core installer binds a fresh one; the setting "ads.simulator.reward_case" (RewardWatched,
// CloseReward, NoInternet or None) and the debug console's "Ads simulator: ..." buttons change the case.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace engine {
class Settings;
}

namespace Zemra::Core::Ads {

class ZemraAdsSimulationConfig {
public:
    enum class AdsRewardCase : int32_t { None = 0, RewardWatched = 1, CloseReward = 2, NoInternet = 3 };

    AdsRewardCase RewardCase() const { return m_rewardCase; }
    void SetRewardCase(AdsRewardCase rewardCase) { m_rewardCase = rewardCase; }
    float DelayToEndAds() const { return m_delayToEndAds; }
    void SetDelayToEndAds(float seconds) { m_delayToEndAds = seconds; }

    // A config whose case comes from "ads.simulator.reward_case" when it is set (an unknown name is
    // logged and the default kept).
    static ZemraAdsSimulationConfig FromSettings(const engine::Settings& settings);

private:
    AdsRewardCase m_rewardCase = AdsRewardCase::RewardWatched;
    float m_delayToEndAds = 0.3f;
};

}  // namespace Zemra::Core::Ads

template <>
struct engine::EnumInfo<Zemra::Core::Ads::ZemraAdsSimulationConfig::AdsRewardCase> {
    static constexpr std::string_view kName = "AdsRewardCase";
    static constexpr EnumEntry kEntries[] = {
        {"None", 0}, {"RewardWatched", 1}, {"CloseReward", 2}, {"NoInternet", 3}};
};
