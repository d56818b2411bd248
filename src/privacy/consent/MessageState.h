/*
 * Gives dialog outcomes fixed 32-bit values and, through an EnumInfo specialization, their names
 * for the engine.
 */
#pragma once
// The outcomes a native dialog reports.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Zemra::Core::Utils::PrivacyPolicy {

enum class MessageState : int32_t {
    OK = 0,
    YES = 1,
    NO = 2,
    RATED = 3,
    REMIND = 4,
    DECLINED = 5,
    CLOSED = 6
};

}  // namespace Zemra::Core::Utils::PrivacyPolicy

template <>
struct engine::EnumInfo<Zemra::Core::Utils::PrivacyPolicy::MessageState> {
    static constexpr std::string_view kName = "MessageState";
    // These names and numbers repeat the enum by hand, so a value added or renumbered there has to
    // be changed here as well.
    static constexpr EnumEntry kEntries[] = {{"OK", 0},     {"YES", 1},      {"NO", 2},    {"RATED", 3},
                                             {"REMIND", 4}, {"DECLINED", 5}, {"CLOSED", 6}};
};
