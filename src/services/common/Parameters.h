#pragma once
// Event parameters as the analytics SDKs take them: a dictionary from name to a value of any of a few
// kinds, kept in the order the names were first added (logs, journals and uploads show that order).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services {

// std::monostate is an absent value (a null object handed to an SDK).
using ParameterValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

// The value's text: "True"/"False", decimal numbers in their shortest exact form, the text itself, and
// an empty text for an absent value.
std::string ToText(const ParameterValue& value);

class Parameters {
public:
    using Entry = std::pair<std::string, ParameterValue>;

    Parameters() = default;
    Parameters(std::initializer_list<Entry> entries);

    // Adds a new name; false (nothing changed) when the name is already there.
    bool Add(std::string name, ParameterValue value);
    // Adds or replaces; a replaced name keeps its place.
    void Set(std::string name, ParameterValue value);
    const ParameterValue* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    bool Erase(std::string_view name);

    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    friend bool operator==(const Parameters&, const Parameters&) = default;

private:
    std::vector<Entry> m_entries;
};

// {"name": value, ...} in order; an absent value is null, floats that are not finite are null too.
nlohmann::ordered_json ToJson(const Parameters& parameters);
nlohmann::ordered_json ToJson(const ParameterValue& value);

// True for parameter names that carry a device or user identifier ("appsflyer_device_id", "idfa", ...).
bool IsIdentifyingName(std::string_view name);
// ToJson with the values of identifying names shown as RedactId(text): what journals record.
nlohmann::ordered_json ToRedactedJson(const Parameters& parameters);

}  // namespace services
