#pragma once
// Easing functions: progress 0..1 in, eased progress out (0 at 0, 1 at 1; OutBack overshoots past 1).

#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace engine::anim {

enum class Ease {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    OutBack = 7,
};

// The ease a tween gets unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine::anim

template <>
struct engine::EnumInfo<engine::anim::Ease> {
    static constexpr std::string_view kName = "Ease";
    static constexpr EnumEntry kEntries[] = {{"Linear", 0},     {"InQuad", 1},  {"OutQuad", 2},
                                             {"InOutQuad", 3},  {"InCubic", 4}, {"OutCubic", 5},
                                             {"InOutCubic", 6}, {"OutBack", 7}};
};
