#pragma once
// Values set on a server without a new release. They come as one flat JSON object (key to bool, number or
// text) from a URL or from a local file, and may arrive late or never: readers ask HasKey and read with a
// default. Every arrival replaces the whole set and raises Updated; a reply that is not a JSON object is
// logged and changes nothing. A typed read of a value of another type gives the default with a warning
// (no "1" read as true, no 2.5 read as 2); texts are returned as they came, and whoever logs one escapes
// and shortens it (EscapeForLog).
//
// Sources, from the settings:
//   "remote_settings.url"          fetched with GET (http or https)
//   "remote_settings.file"         a local JSON file, read on the main thread
//   "remote_settings.delay_frames" frames before the file's values arrive (default 1)
//   "remote_settings.timeout_seconds" total time of the fetch (default 10)

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

namespace engine {

class Engine;
class Http;
class Settings;

class RemoteSettings {
public:
    // With an engine, a delayed file arrives after the given number of its frames.
    explicit RemoteSettings(Engine* engine = nullptr, Http* http = nullptr);
    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;

    // Starts whatever the settings name (nothing when they name no source).
    void StartFromSettings(const Settings& settings);
    void FetchUrl(const std::string& url, double timeoutSeconds = 10);
    // Reads the file after `delayFrames` frames (0: at once).
    void LoadFile(std::filesystem::path file, int delayFrames = 0);
    // Applies a reply; false (logged, nothing changed) when it is not a JSON object.
    bool ApplyJson(std::string_view text, std::string_view origin = "reply");

    bool HasKey(std::string_view key) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    size_t Count() const { return values_.size(); }
    // A source (a fetch, a delayed file) has been started and has not answered yet, well or badly; and
    // the real time (of the engine's clock) at which the first of them started. Without a source to
    // wait for, there is nothing to wait for.
    bool IsAwaiting() const { return pending_ > 0; }
    double AwaitingSince() const { return awaitingSince_; }
    // How many times values have arrived.
    int UpdateCount() const { return updates_; }

    Event<> Updated;

    using Value = std::variant<bool, int64_t, double, std::string>;

private:
    void StartAwaiting();
    const Value* Find(std::string_view key) const;
    template <typename T>
    T WrongType(std::string_view key, const Value& v, const char* expected, T defaultValue) const;

    Engine* engine_;
    Http* http_;
    std::map<std::string, Value, std::less<>> values_;
    int updates_ = 0;
    int pending_ = 0;
    double awaitingSince_ = 0;
    ScopedConnection pendingFile_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
