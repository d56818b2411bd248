/*
 * Keeps typed values in a map and mirrors that map to a JSON file. Loading checks the whole
 * document and takes it entirely or not at all; the getters then read only memory. The setters
 * compare first, change the map and pass through Changed to Save, which writes the complete store
 * again. One lazily made instance serves the process and can be reloaded in place. Nothing here
 * locks, so calls on one store must not overlap between threads.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogText.h"

namespace engine {
namespace {

using json = nlohmann::json;
// Load accepts exactly this number, so raising it makes stores written with the old one count as
// damaged unless Load learns to read them.
constexpr int kFormatVersion = 1;
constexpr size_t kMaxStoreBytes = 16u << 20;

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void Preferences::Load() {
    values_.clear();
    // Entries read before the fault may already be in the map, so it is cleared again. The rename
    // replaces an earlier ".corrupt" file, so just the latest damaged store is kept; a failed
    // rename goes into the log text instead of being thrown.
    auto damaged = [&](const std::string& why) {
        values_.clear();
        const std::filesystem::path aside = file_.string() + ".corrupt";
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        log::Error("Preferences: the store '" + file_.string() + "' is damaged (" + why + "); " +
                   (ec ? "it could not be moved aside (" + ec.message() + ")"
                       : "moved to '" + aside.filename().string() + "'") +
                   " and starting with an empty store");
    };
    std::string error;
    auto bytes = ReadWholeFile(file_, &error, kMaxStoreBytes);
    // No bytes and an empty error mean that the file does not exist, which is a normal first start
    // and is not logged.
    if (!bytes) {
        if (!error.empty())
            damaged(error);  // unreadable or oversized: kept aside, and the next change writes a fresh store
        return;
    }
    const json doc = json::parse(*bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // The parser's message may quote stored text, so only the kind of fault is logged.
        damaged(doc.is_discarded() ? "not valid JSON" : "not a JSON object");
        return;
    }
    const auto version = doc.find("version");
    const auto values = doc.find("values");
    if (version == doc.end() || !version->is_number_integer() || *version != kFormatVersion) {
        damaged("unknown format version");
        return;
    }
    if (values == doc.end() || !values->is_object()) {
        damaged("no \"values\" object");
        return;
    }
    for (const auto& [key, cell] : values->items()) {
        const auto type = cell.find("type");
        const auto value = cell.find("value");
        if (!cell.is_object() || type == cell.end() || value == cell.end() || !type->is_string()) {
            damaged("the entry of key '" + EscapeForLog(key, 80) + "' is malformed");
            return;
        }
        // The tag decides the kind, not the look of the number: a "float" cell holding 3 loads as
        // 3.0f, while an "int" cell holding 2.5 fits no branch and makes the store damaged.
        const std::string& kind = type->get_ref<const std::string&>();
        if (kind == "int" && value->is_number_integer()) {
            const auto v = value->get<int64_t>();
            // Read as 64 bits first, so that 3000000000 is noticed here; a direct read as int
            // would silently change it.
            if (v < INT32_MIN || v > INT32_MAX) {
                damaged("the int of key '" + EscapeForLog(key, 80) + "' is out of range");
                return;
            }
            values_.emplace(key, static_cast<int>(v));
        } else if (kind == "float" && value->is_number()) {
            values_.emplace(key, value->get<float>());
        } else if (kind == "string" && value->is_string()) {
            values_.emplace(key, value->get<std::string>());
        } else {
            damaged("the entry of key '" + EscapeForLog(key, 80) + "' has a wrong type");
            return;
        }
    }
}

bool Preferences::Save() {
    json values = json::object();
    for (const auto& [key, value] : values_) {
        json cell;
        if (const int* i = std::get_if<int>(&value)) {
            cell = {{"type", "int"}, {"value", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            // The float widens to a double without loss, so 0.1f is written as 0.10000000149011612
            // and Load narrows it back to the same float.
            cell = {{"type", "float"}, {"value", *f}};
        } else {
            cell = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
        values[key] = std::move(cell);
    }
    const json doc = {{"version", kFormatVersion}, {"values", std::move(values)}};
    std::string error;
    // Texts that are not valid UTF-8 are stored with replacement characters instead of failing the write.
    const std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace);
    if (!WriteFileAtomic(file_, text, &error)) {
        lastWriteFailed_ = true;
        log::Error("Preferences: cannot write the store: " + error);
        return false;
    }
    lastWriteFailed_ = false;
    return true;
}

void Preferences::Changed() {
    Save();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    Changed();
}

void Preferences::DeleteAll() {
    values_.clear();
    Changed();
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // get_if gives null when the key holds another kind, where std::get would throw.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// An equal value of the same kind ends early without a write, so setting it again does not retry a
// failed write. The kind is tested first because std::get throws on another one.
void Preferences::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<int>(it->second) && std::get<int>(it->second) == value)
        return;
    values_.insert_or_assign(std::string(key), value);
    Changed();
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no such number: the library would write null, and the next Load would meet a wrong
    // type and set the whole store aside.
    if (!std::isfinite(value)) {
        log::Warning("Preferences: refused a non-finite float for key '" + EscapeForLog(key, 80) + "'");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<float>(it->second) &&
        std::get<float>(it->second) == value)
        return;
    values_.insert_or_assign(std::string(key), value);
    Changed();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<std::string>(it->second) &&
        std::get<std::string>(it->second) == value)
        return;
    values_.insert_or_assign(std::string(key), std::string(value));
    Changed();
}

namespace {
std::unique_ptr<Preferences>& GlobalPrefs() {
    static std::unique_ptr<Preferences> prefs;
    return prefs;
}
}  // namespace

Preferences& Prefs() {
    auto& prefs = GlobalPrefs();
    if (!prefs)
        prefs = std::make_unique<Preferences>(Data().Root() / "prefs.json");
    return *prefs;
}

// Assigning into the existing object keeps references handed out by Prefs() valid. With no store
// made yet there is nothing to refresh, since the first Prefs() call reads the current folder
// anyway.
void ReloadPrefs() {
    auto& prefs = GlobalPrefs();
    if (prefs)
        *prefs = Preferences(Data().Root() / "prefs.json");
}

}  // namespace engine
