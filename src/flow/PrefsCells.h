#pragma once
// Preference cells: a key of the preference store with a cached value and an event raised when the value
// changes. Writing the value it already holds does nothing.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace game {

// A date and time as the stores keep it: 100-nanosecond ticks since 0001-01-01 and a kind (1 = UTC).
struct DateTime {
    int64_t ticks = 0;
    int kind = 1;

    static DateTime UtcNow();
    // Ticks and kind packed into one 64-bit value (kind in the top two bits), as the store keeps it.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t value);
    // Whole days from `earlier` to this date.
    int64_t DaysSince(const DateTime& earlier) const;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

template <typename T>
class PrefsCell {
public:
    const T& Value() const { return value_; }
    void SetValue(const T& value) {
        if (value == value_)
            return;
        value_ = value;
        Store();
        OnValueChanged.Raise(value_);
    }
    const std::string& Key() const { return key_; }
    engine::Event<const T&> OnValueChanged;

protected:
    PrefsCell(std::string key, T defaultValue) : key_(std::move(key)), default_(std::move(defaultValue)) {}
    virtual ~PrefsCell() = default;
    virtual void Store() = 0;

    std::string key_;
    T default_;
    T value_{};
};

class PrefsInt final : public PrefsCell<int32_t> {
public:
    PrefsInt(std::string key, int32_t defaultValue);

private:
    void Store() override;
};

// A double kept as a 32-bit float in the store.
class PrefsDouble final : public PrefsCell<double> {
public:
    PrefsDouble(std::string key, double defaultValue);

private:
    void Store() override;
};

class PrefsString final : public PrefsCell<std::string> {
public:
    PrefsString(std::string key, std::string defaultValue);

private:
    void Store() override;
};

// Stored as the decimal text of DateTime::ToBinary. An absent key stores the default at once; a stored
// text that does not parse is logged and replaced by the default.
class PrefsDate final : public PrefsCell<DateTime> {
public:
    PrefsDate(std::string key, DateTime defaultValue);

private:
    void Store() override;
};

}  // namespace game
