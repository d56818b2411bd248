#pragma once
// The preference store: a small key-value store of ints, floats and texts, kept in one JSON file
// ("prefs.json" in the data folder by default). Every change is written through atomically, so a crash
// loses nothing that was set before it. A key holds one kind of value; reading it as another kind gives the
// default, and setting it as another kind replaces it.
//
// A damaged store file is moved aside (name + ".corrupt") with an error in the log and the store starts
// empty; a write that fails is logged, the value stays in memory and the next change writes again.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    // Reads the store from `file` (a missing file is an empty store).
    explicit Preferences(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    // Not-a-number and infinities cannot be stored; they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes the store now (changes are already written through; this retries after a failed write).
    bool Save();
    bool LastWriteFailed() const { return lastWriteFailed_; }
    const std::filesystem::path& File() const { return file_; }
    size_t Count() const { return values_.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Changed();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool lastWriteFailed_ = false;
};

// The process-wide preference store: "prefs.json" in the data folder at the moment of first use.
Preferences& Prefs();
// Re-reads the process-wide store from the current data folder (after SetDataFolder, in tests).
void ReloadPrefs();

}  // namespace engine
