/*
 * Ties the typed cells to the preference store. A constructor reads its key into the cached value,
 * and SetValue calls Store to write a changed value back. Constructors assign the cache directly,
 * so loading raises no change event. Dates take one more step: ticks and kind are packed into one
 * integer, which is kept as text.
 */
#include "flow/PrefsCells.h"

#include <charconv>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace game {

namespace {
// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerDay = 864000000000LL;
// The low 62 bits; the two above them hold the kind.
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
}  // namespace

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A microsecond is ten ticks of 100 nanoseconds.
    return {kUnixEpochTicks + since * 10, 1};
}

int64_t DateTime::ToBinary() const {
    // Shifted as unsigned because kind 2 or 3 reaches the sign bit. Such a value prints with a
    // minus, which the signed parse in PrefsDate accepts.
    return static_cast<int64_t>((static_cast<uint64_t>(kind & 3) << 62) |
                                static_cast<uint64_t>(ticks & kTicksMask));
}

DateTime DateTime::FromBinary(int64_t value) {
    const uint64_t u = static_cast<uint64_t>(value);
    return {static_cast<int64_t>(u & static_cast<uint64_t>(kTicksMask)), static_cast<int>(u >> 62)};
}

int64_t DateTime::DaysSince(const DateTime& earlier) const {
    // Division drops the part day: 47 hours count as 1 day, and 23 hours in either direction as 0.
    // The kinds are not compared.
    return (ticks - earlier.ticks) / kTicksPerDay;
}

PrefsInt::PrefsInt(std::string key, int32_t defaultValue) : PrefsCell(std::move(key), defaultValue) {
    value_ = engine::Prefs().GetInt(key_, default_);
}
void PrefsInt::Store() {
    engine::Prefs().SetInt(key_, value_);
}

PrefsDouble::PrefsDouble(std::string key, double defaultValue) : PrefsCell(std::move(key), defaultValue) {
    // The float round trip loses precision: a stored 0.1 comes back as about 0.1000000015, so
    // setting 0.1 again after a restart counts as a change.
    value_ = engine::Prefs().GetFloat(key_, static_cast<float>(default_));
}
void PrefsDouble::Store() {
    engine::Prefs().SetFloat(key_, static_cast<float>(value_));
}

PrefsString::PrefsString(std::string key, std::string defaultValue)
    : PrefsCell(std::move(key), std::move(defaultValue)) {
    value_ = engine::Prefs().GetString(key_, default_);
}
void PrefsString::Store() {
    engine::Prefs().SetString(key_, value_);
}

PrefsDate::PrefsDate(std::string key, DateTime defaultValue) : PrefsCell(std::move(key), defaultValue) {
    auto& prefs = engine::Prefs();
    if (!prefs.HasKey(key_)) {
        value_ = default_;
        // Storing the default now keeps a date such as the first launch fixed; otherwise each run
        // would take its own current time.
        Store();
        return;
    }
    const std::string text = prefs.GetString(key_);
    int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The end check refuses text with a valid start, such as "12ab", where parsing stops after 12
    // without an error.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::log::Error("Preference '" + key_ + "' holds no date; it is reset to its default");
        value_ = default_;
        Store();
        return;
    }
    value_ = DateTime::FromBinary(binary);
}
void PrefsDate::Store() {
    engine::Prefs().SetString(key_, std::to_string(value_.ToBinary()));
}

}  // namespace game
