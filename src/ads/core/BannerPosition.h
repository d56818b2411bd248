#pragma once
// Where a banner is requested on the screen. There is no value 0.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Zemra::Core::Ads {

enum class BannerPosition : int32_t { Top = 1, Bottom = 2 };

}  // namespace Zemra::Core::Ads

template <>
struct engine::EnumInfo<Zemra::Core::Ads::BannerPosition> {
    static constexpr std::string_view kName = "BannerPosition";
    static constexpr EnumEntry kEntries[] = {{"Top", 1}, {"Bottom", 2}};
};
