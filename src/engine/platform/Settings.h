#pragma once
// The program's settings: $XDG_CONFIG_HOME/titan/settings.json (default ~/.config/titan/settings.json),
// then environment overrides, then `--set key=value` from the command line, the later winning.
//
// Keys are dotted paths into the file's objects: "http.total_timeout_seconds" is
// {"http": {"total_timeout_seconds": 10}}. An environment variable TITAN_SETTING_<KEY> sets <key>, with the
// name lower-cased and "__" standing for "." (TITAN_SETTING_HTTP__TOTAL_TIMEOUT_SECONDS=5).
//
// The "secrets" section holds SDK keys and the like. Secrets are read only through GetSecret, which gives
// a Secret (its printing shows a short hash); GetString refuses them, and Describe() and every log line
// written here show the hash instead of the text.
//
// Bad input never stops the program: a damaged file is logged (without quoting its text) and ignored, a
// value of the wrong type reads as the default with a warning.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Secret.h"

namespace engine {

struct SettingsSources {
    std::filesystem::path file;  // empty: Settings::DefaultFile()
    bool readEnvironment = true;
    std::vector<std::string> assignments;  // "key=value", as collected from --set
};

class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings& other);
    Settings& operator=(const Settings& other);
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    static std::filesystem::path DefaultFile();
    static constexpr std::string_view kEnvironmentPrefix = "TITAN_SETTING_";

    // The file, the environment and the assignments, in that order.
    static Settings Load(const SettingsSources& sources);

    // Reads a settings file over the current file layer; a missing file is no error. False when the
    // file exists but is damaged (logged; the settings keep what they had).
    bool LoadFile(const std::filesystem::path& file);
    // Reads settings from JSON text (tests, embedded defaults). False when the text is damaged.
    bool LoadText(std::string_view jsonText, std::string_view origin = "text");
    // Applies TITAN_SETTING_* variables from a NULL-terminated environment block (default: environ).
    void ApplyEnvironment(char** environment = nullptr);
    // "key=value"; false (with a warning) when the text has no '=' or the key is not a dotted name.
    bool ApplyAssignment(std::string_view assignment);
    // Overrides one key with a text value (typed reads parse it).
    void Set(std::string_view key, std::string_view value);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    double GetDouble(std::string_view key, double defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    // A secret by its name in the "secrets" section ("mopub_sdk_key" or "secrets.mopub_sdk_key"); an
    // absent or non-text secret is empty.
    Secret GetSecret(std::string_view name) const;

    // Every key that holds a value (leaves of the file and overrides), sorted.
    std::vector<std::string> Keys() const;
    // One "key = value" line per key, secrets shown by their hash: safe to log.
    std::string Describe() const;

    static bool IsSecretKey(std::string_view key);
    // The key of a "key=value" text as it may be shown in a log or an error: the leading characters that
    // can form a key, and for anything under "secrets" not even those. Never any part of the value.
    static std::string AssignmentKeyForLog(std::string_view assignment);
    static bool IsValidKey(std::string_view key);

private:
    struct Impl;
    // The value of a key as text, or nothing; `isText` tells a JSON string from other scalars.
    std::optional<std::string> Lookup(std::string_view key, bool* isText = nullptr) const;
    std::unique_ptr<Impl> impl_;
};

// The process-wide settings (empty until the program sets them at start-up).
Settings& GlobalSettings();
void SetGlobalSettings(Settings settings);

}  // namespace engine
