/*
 * Holds the settings in two layers: a JSON tree merged from files, and a flat map of text
 * overrides filled from the environment and from key=value assignments. Lookup asks the overrides
 * first and then walks the tree; the typed getters parse the text it returns and fall back to the
 * caller's default. Keys under "secrets" are refused by the plain getters and read through
 * GetSecret. Set and LoadText check their input before they change a layer, so refused input
 * leaves the earlier settings as they were.
 */
#include "engine/platform/Settings.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonDepth.h"

extern char** environ;

namespace engine {
namespace {

using json = nlohmann::json;

constexpr int kMaxNesting = 64;

// Empty parts are kept on purpose, because IsValidKey finds bad keys by them: "a..b" gives "a", ""
// and "b", "a." gives "a" and "", and an empty key gives one empty part. The views point into
// `key`, which must outlive them.
std::vector<std::string_view> SplitKey(std::string_view key) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= key.size()) {
        const size_t end = std::min(key.find('.', start), key.size());
        parts.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Joins the names on the way down with dots, so {"http": {"x": 1}} yields "http.x". An array
// counts as one leaf, while nulls and empty objects yield nothing.
void CollectLeaves(const json& node, const std::string& prefix, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [name, child] : node.items())
            CollectLeaves(child, prefix.empty() ? name : prefix + "." + name, out);
    } else if (!prefix.empty() && !node.is_null()) {
        out.push_back(prefix);
    }
}

// Merges `from` into `into`: objects key by key, anything else replaced.
void Merge(json& into, const json& from) {
    if (!into.is_object() || !from.is_object()) {
        into = from;
        return;
    }
    // A name that `into` lacks is created as null and then takes the whole child. Merging {"a":
    // {"b": 5}} into {"a": {"b": 1, "c": 2}} gives b = 5 and keeps c = 2.
    for (const auto& [name, child] : from.items())
        Merge(into[name], child);
}

// Makes a value fit for one log line: at most 80 bytes are kept, and unprintable ones, line breaks
// among them, become '?'.
std::string Shorten(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 80))
        out.push_back(std::isprint(static_cast<unsigned char>(c)) ? c : '?');
    if (text.size() > 80)
        out += "...";
    return out;
}

}  // namespace

struct Settings::Impl {
    json file = json::object();
    // Keyed by the full dotted name and apart from the tree, so an override wins even over a file
    // that is loaded after it.
    std::map<std::string, std::string, std::less<>> overrides;
};

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
Settings::~Settings() = default;
// Copies the whole Impl, so a change to one Settings never shows in its copy.
Settings::Settings(const Settings& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Settings& Settings::operator=(const Settings& other) {
    if (this != &other)
        impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}
// The source gets a fresh Impl because the other methods use impl_ without a null test; a
// moved-from Settings is thus empty but usable.
Settings::Settings(Settings&& other) noexcept : impl_(std::move(other.impl_)) {
    other.impl_ = std::make_unique<Impl>();
}
Settings& Settings::operator=(Settings&& other) noexcept {
    if (this != &other) {
        impl_ = std::move(other.impl_);
        other.impl_ = std::make_unique<Impl>();
    }
    return *this;
}

std::filesystem::path Settings::DefaultFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, so the path does not depend on the
    // working directory.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "titan" / "settings.json";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".config" / "titan" / "settings.json";
}

// The order sets the precedence: assignments replace environment values of the same key, and both
// win over the file. A file that is refused does not stop the later sources.
Settings Settings::Load(const SettingsSources& sources) {
    Settings settings;
    settings.LoadFile(sources.file.empty() ? DefaultFile() : sources.file);
    if (sources.readEnvironment)
        settings.ApplyEnvironment();
    for (const std::string& assignment : sources.assignments)
        settings.ApplyAssignment(assignment);
    return settings;
}

bool Settings::LoadFile(const std::filesystem::path& file) {
    std::string error;
    auto text = ReadWholeFile(file, &error, 4u << 20);
    // A missing file leaves the error empty and counts as success, since running without a
    // settings file is normal; only a failed read gives false.
    if (!text) {
        if (!error.empty()) {
            log::Error("Settings: " + error);
            return false;
        }
        return true;
    }
    return LoadText(*text, file.string());
}

bool Settings::LoadText(std::string_view jsonText, std::string_view origin) {
    // Merging and listing walk the values recursively; no settings file nests more than a few levels.
    if (JsonNestingDepth(jsonText) > kMaxNesting) {
        log::Error("Settings: '" + std::string(origin) + "' nests deeper than " +
                   std::to_string(kMaxNesting) + " levels; its settings are ignored");
        return false;
    }
    json doc = json::parse(jsonText, nullptr, false);
    // The parser's message can quote the text around the fault, which may be a secret: say only where.
    if (doc.is_discarded()) {
        log::Error("Settings: '" + std::string(origin) + "' is not valid JSON; its settings are ignored");
        return false;
    }
    if (!doc.is_object()) {
        log::Error("Settings: '" + std::string(origin) + "' is not a JSON object; its settings are ignored");
        return false;
    }
    // Tested before the merge: a plain value here would replace the whole group of secrets read
    // from an earlier file.
    if (auto secrets = doc.find("secrets"); secrets != doc.end() && !secrets->is_object()) {
        log::Error("Settings: \"secrets\" in '" + std::string(origin) +
                   "' is not an object; its settings are ignored");
        return false;
    }
    Merge(impl_->file, doc);
    log::Info("Settings: read '" + std::string(origin) + "'");
    return true;
}

void Settings::ApplyEnvironment(char** environment) {
    char** env = environment ? environment : environ;
    if (!env)
        return;
    for (; *env; ++env) {
        const std::string_view entry(*env);
        if (!entry.starts_with(kEnvironmentPrefix))
            continue;
        const size_t eq = entry.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string key;
        const std::string_view name = entry.substr(kEnvironmentPrefix.size(), eq - kEnvironmentPrefix.size());
        for (size_t i = 0; i < name.size(); ++i) {
            // A double underscore stands for the dot and a single one stays, so after the prefix
            // HTTP__TOTAL_TIMEOUT_SECONDS becomes http.total_timeout_seconds. Pairs are taken from
            // the left: A___B becomes a._b.
            if (name[i] == '_' && i + 1 < name.size() && name[i + 1] == '_') {
                key.push_back('.');
                ++i;
            } else {
                key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(name[i]))));
            }
        }
        if (!IsValidKey(key)) {
            // Logs only the part before '=', so the value of a refused variable is not written
            // down.
            log::Warning("Settings: ignored the environment variable " + Shorten(entry.substr(0, eq)) +
                         " (not a setting name)");
            continue;
        }
        Set(key, entry.substr(eq + 1));
    }
}

std::string Settings::AssignmentKeyForLog(std::string_view assignment) {
    // Only what reads as a key is shown: a mistyped "secrets.key:VALUE" or "secrets.keyVALUE" must not
    // leak its value, so of a secret nothing past "secrets." is shown at all.
    size_t end = 0;
    // Stops at the first character that cannot belong to a key: "speed fast" is shown as "speed",
    // and "secrets.key:VALUE" is cut at the colon and then hidden by the test below.
    while (end < assignment.size() && end < 80) {
        const char c = assignment[end];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            break;
        ++end;
    }
    std::string key(assignment.substr(0, end));
    std::string lower;
    for (char c : key)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Compared in lower case and without the dot, which is wider than IsSecretKey: "Secretskey" is
    // hidden here too.
    if (lower.starts_with("secrets"))
        return "secrets.(hidden)";
    return key.empty() ? std::string("(no key)") : key;
}

bool Settings::ApplyAssignment(std::string_view assignment) {
    // Splits at the first '=', so "a=b=c" sets a to "b=c", and "a=" sets it to an empty text.
    const size_t eq = assignment.find('=');
    if (eq == std::string_view::npos || !IsValidKey(assignment.substr(0, eq))) {
        log::Warning("Settings: ignored --set of '" + AssignmentKeyForLog(assignment) +
                     "' (expected key=value with a dotted key)");
        return false;
    }
    Set(assignment.substr(0, eq), assignment.substr(eq + 1));
    return true;
}

void Settings::Set(std::string_view key, std::string_view value) {
    if (!IsValidKey(key)) {
        log::Warning("Settings: ignored an override of '" + Shorten(key) + "' (not a setting name)");
        return;
    }
    impl_->overrides.insert_or_assign(std::string(key), std::string(value));
    if (IsSecretKey(key))
        log::Debug("Settings: " + std::string(key) + " set (" + Secret(std::string(value)).ToString() + ")");
    else
        log::Debug("Settings: " + std::string(key) + " = " + Shorten(value));
}

bool Settings::IsSecretKey(std::string_view key) {
    // The dot matters: "secrets_dir" is an ordinary setting and may be read and logged.
    return key == "secrets" || key.starts_with("secrets.");
}

bool Settings::IsValidKey(std::string_view key) {
    if (key.empty())
        return false;
    for (std::string_view part : SplitKey(key)) {
        if (part.empty())
            return false;
        for (char c : part) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
                return false;
        }
    }
    return true;
}

std::optional<std::string> Settings::Lookup(std::string_view key, bool* isText) const {
    // Overrides are text whatever they look like, so true is the starting value; only a number or
    // bool from the file turns it to false.
    if (isText)
        *isText = true;
    if (auto it = impl_->overrides.find(key); it != impl_->overrides.end())
        return it->second;
    const json* node = &impl_->file;
    for (std::string_view part : SplitKey(key)) {
        // A path that runs on below a plain value finds nothing: with "http" set to 5, "http.x" is
        // absent.
        if (!node->is_object())
            return std::nullopt;
        auto it = node->find(std::string(part));
        if (it == node->end())
            return std::nullopt;
        node = &*it;
    }
    if (node->is_string())
        return node->get<std::string>();
    // Nulls and containers count as not set, so Has is false for a group such as "http" and the
    // getters give their defaults.
    if (node->is_null() || node->is_object() || node->is_array())
        return std::nullopt;
    if (isText)
        *isText = false;
    // Numbers and bools are returned as their JSON text, 5 as "5" and true as "true", so the
    // getters parse file values and overrides the same way.
    return node->dump();
}

bool Settings::Has(std::string_view key) const {
    return Lookup(key).has_value();
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    if (IsSecretKey(key)) {
        log::Warning("Settings: " + std::string(key) + " is a secret; read it with GetSecret");
        return std::string(defaultValue);
    }
    auto value = Lookup(key);
    return value ? *value : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    // A secret is treated as absent, which also keeps its text out of the warning below.
    auto value = IsSecretKey(key) ? std::nullopt : Lookup(key);
    if (!value)
        return defaultValue;
    int out = 0;
    const char* end = value->data() + value->size();
    auto [ptr, ec] = std::from_chars(value->data(), end, out);
    // The whole text has to be consumed: "12px" stops at 'p' and "5.0" at the point, so both give
    // the default. A number too large for an int is reported through ec.
    if (ec != std::errc() || ptr != end) {
        log::Warning("Settings: " + std::string(key) + " is not an int ('" + Shorten(*value) + "')");
        return defaultValue;
    }
    return out;
}

double Settings::GetDouble(std::string_view key, double defaultValue) const {
    auto value = IsSecretKey(key) ? std::nullopt : Lookup(key);
    if (!value)
        return defaultValue;
    double out = 0;
    const char* end = value->data() + value->size();
    auto [ptr, ec] = std::from_chars(value->data(), end, out);
    // from_chars also accepts "inf" and "nan", so finiteness needs its own test.
    if (ec != std::errc() || ptr != end || !std::isfinite(out)) {
        log::Warning("Settings: " + std::string(key) + " is not a number ('" + Shorten(*value) + "')");
        return defaultValue;
    }
    return out;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    auto value = IsSecretKey(key) ? std::nullopt : Lookup(key);
    if (!value)
        return defaultValue;
    std::string lower;
    for (char c : *value)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on")
        return true;
    if (lower == "false" || lower == "0" || lower == "no" || lower == "off")
        return false;
    log::Warning("Settings: " + std::string(key) + " is not a bool ('" + Shorten(*value) + "')");
    return defaultValue;
}

Secret Settings::GetSecret(std::string_view name) const {
    // Both "key" and "secrets.key" name the same secret.
    std::string key = name.starts_with("secrets.") ? std::string(name) : "secrets." + std::string(name);
    bool isText = true;
    auto value = Lookup(key, &isText);
    // A secret written in the file as a bare number or bool gives an empty Secret; it has to be a
    // quoted text there. Overrides pass, as they are text.
    if (!value || !isText)
        return Secret();
    return Secret(std::move(*value));
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    CollectLeaves(impl_->file, "", keys);
    for (const auto& [key, value] : impl_->overrides)
        keys.push_back(key);
    // A key may stand in the file and in the overrides. Sorting brings the two together, which
    // std::unique needs to drop one.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::string Settings::Describe() const {
    std::string out;
    for (const std::string& key : Keys()) {
        out += key + " = ";
        // Secrets appear as their hash, and this test must stay ahead of Lookup, which returns the
        // clear text. An array is listed with nothing after the '=', since Lookup has no text for
        // it.
        if (IsSecretKey(key))
            out += GetSecret(key).ToString();
        else
            out += Shorten(Lookup(key).value_or(""));
        out += "\n";
    }
    return out;
}

Settings& GlobalSettings() {
    // Made empty on first use; no file is read until someone loads settings and passes them to
    // SetGlobalSettings.
    static Settings settings;
    return settings;
}

void SetGlobalSettings(Settings settings) {
    // Moves into the same object, so references taken from GlobalSettings() earlier stay valid and
    // see the new values.
    GlobalSettings() = std::move(settings);
}

}  // namespace engine
