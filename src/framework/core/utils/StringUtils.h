#pragma once
// Text helpers. Numbers are formatted the same on every machine ("0.00": two decimals, a point, halves
// rounded away from zero), whatever the process locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace Zemra::Core {

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

struct StringUtils {
    static constexpr int C_THOUSAND = 1000;
    static constexpr int C_MILLION = 1000000;

    // 999 -> "999", 1500 -> "1.50K", 2500000 -> "2.50M", 999999 -> "1000.00K". A double is first cut
    // toward zero to a whole number.
    static std::string ToFormatedValue(int32_t value);
    static std::string ToFormatedValue(int64_t value);
    static std::string ToFormatedValue(double value);

    // `value` with two decimals in the invariant form ("1234.50", "-0.25").
    static std::string FormatTwoDecimals(double value);

    // Removes [startIndex, endIndex) and puts `newString` at startIndex; indices outside the text are
    // clamped to it.
    static std::string ReplaceSubstr(std::string_view text, size_t startIndex, size_t endIndex,
                                     std::string_view newString);
    static std::string RemoveSuffix(std::string_view text, std::string_view suffix,
                                    StringComparison comparison = StringComparison::Ordinal);
    static std::string RemovePrefix(std::string_view text, std::string_view prefix,
                                    StringComparison comparison = StringComparison::Ordinal);
    // "UIPanel" -> "ui-panel", "LoadingPanel" -> "loading-panel"; empty text stays empty.
    static std::string PascalToKebabCase(std::string_view text);
};

}  // namespace Zemra::Core
