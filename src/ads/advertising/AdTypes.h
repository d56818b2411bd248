#pragma once
// The game ad front's vocabulary: why a rewarded or interstitial ad failed, and one reported impression.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace Advertising {

enum class RewardedFailedType : int32_t { None = 0, NoInternet = 1, NoVideoAvailable = 2 };

struct ImpressionData {
    std::optional<double> PublisherRevenue;  // absent when the network gives none
    std::string NetworkName;
    std::string AdUnitFormat;
};

}  // namespace Advertising

template <>
struct engine::EnumInfo<Advertising::RewardedFailedType> {
    static constexpr std::string_view kName = "RewardedFailedType";
    static constexpr EnumEntry kEntries[] = {{"None", 0}, {"NoInternet", 1}, {"NoVideoAvailable", 2}};
};
