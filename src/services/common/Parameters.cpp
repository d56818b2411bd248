/*
 * Holds named values in insertion order and turns them into text or JSON. Both conversions visit
 * the variant and choose a form by the type held. Journals take the redacted JSON, which replaces
 * the values of identifying names, while ToJson leaves them as they are. Names stay unique because
 * Add refuses a known name and Set overwrites its value.
 */
#include "services/common/Parameters.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "services/common/ServiceJournal.h"

namespace services {

namespace {

template <typename F>
std::string ShortestText(F value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Without a precision, to_chars writes the shortest text that reads back as the same value, so
    // 0.1 gives "0.1". It adds no terminating zero, hence the string is built up to result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string ToText(const ParameterValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                // Has its own branch because std::to_string would write a bool as 1 or 0.
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_floating_point_v<T>) {
                return ShortestText(v);
            } else {
                return std::to_string(v);
            }
        },
        value);
}

Parameters::Parameters(std::initializer_list<Entry> entries) {
    // Going through Set means a name listed twice keeps its first position and takes its last
    // value.
    for (const auto& entry : entries)
        Set(entry.first, entry.second);
}

bool Parameters::Add(std::string name, ParameterValue value) {
    // An existing name keeps its value, and the caller learns of it from the false result.
    if (Contains(name))
        return false;
    m_entries.emplace_back(std::move(name), std::move(value));
    return true;
}

void Parameters::Set(std::string name, ParameterValue value) {
    for (auto& entry : m_entries) {
        if (entry.first == name) {
            // Replacing in place keeps the entry's position, and so the order of the output.
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::move(name), std::move(value));
}

// A linear search that returns a pointer into m_entries, or null for an unknown name. Do not hold
// the pointer across Add, Set or Erase.
const ParameterValue* Parameters::Find(std::string_view name) const {
    for (const auto& entry : m_entries) {
        if (entry.first == name)
            return &entry.second;
    }
    return nullptr;
}

bool Parameters::Erase(std::string_view name) {
    return std::erase_if(m_entries, [&](const Entry& e) { return e.first == name; }) > 0;
}

nlohmann::ordered_json ToJson(const ParameterValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_floating_point_v<T>) {
                // JSON has no NaN or infinity, so these become null here, whereas ToText spells
                // them out.
                if (!std::isfinite(v))
                    return nullptr;
                return v;
            } else {
                return v;
            }
        },
        value);
}

nlohmann::ordered_json ToJson(const Parameters& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters)
        out[name] = ToJson(value);
    return out;
}

// Matches the listed names exactly, case included, plus names that end in "device_id":
// "android_device_id" counts, "IDFA" does not.
bool IsIdentifyingName(std::string_view name) {
    static constexpr std::string_view kNames[] = {"idfa", "idfv",           "gaid",
                                                  "adid", "advertising_id", "user_id"};
    for (std::string_view known : kNames) {
        if (name == known)
            return true;
    }
    return name.ends_with("device_id");
}

nlohmann::ordered_json ToRedactedJson(const Parameters& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // RedactId works on text, so an identifying value of another type goes through ToText first
    // and appears in the JSON as its redacted form; other values keep their JSON type.
    for (const auto& [name, value] : parameters)
        out[name] = IsIdentifyingName(name) ? nlohmann::ordered_json(RedactId(ToText(value))) : ToJson(value);
    return out;
}

}  // namespace services
