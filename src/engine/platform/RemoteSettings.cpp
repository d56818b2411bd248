/*
 * Brings in remote values by an HTTP fetch or a file read and serves them through typed getters.
 * Both sources end in ApplyJson, which builds a new map, swaps it in and then raises Updated. A
 * counter of unanswered sources runs alongside: StartAwaiting raises it and each answer, good or
 * bad, lowers it, so waiting code can tell when nothing more is due. The getters share Find for
 * the lookup and WrongType for the warning and the default.
 */
#include "engine/platform/RemoteSettings.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Settings.h"

namespace engine {

RemoteSettings::RemoteSettings(Engine* engine, Http* http) : engine_(engine), http_(http) {}

// Both sources may be named at once. They do not merge: whichever arrives last replaces the values
// of the other. A negative delay counts as 0, which reads the file during this call.
void RemoteSettings::StartFromSettings(const Settings& settings) {
    const std::string url = settings.GetString("remote_settings.url");
    const std::string file = settings.GetString("remote_settings.file");
    if (!url.empty())
        FetchUrl(url, settings.GetDouble("remote_settings.timeout_seconds", 10));
    if (!file.empty())
        LoadFile(file, std::max(0, settings.GetInt("remote_settings.delay_frames", 1)));
}

void RemoteSettings::FetchUrl(const std::string& url, double timeoutSeconds) {
    if (!http_) {
        log::Error("RemoteSettings: no HTTP client to fetch the remote values");
        return;
    }
    HttpOptions options;
    options.totalTimeoutSeconds = timeoutSeconds;
    options.expectJson = true;
    // The reply can come after this object is gone. The callback holds only a weak pointer to
    // alive_, which expires with the object, and must test it before it touches any member.
    std::weak_ptr<bool> alive = alive_;
    // Counted before the request starts, so that even an answer given during Get finds the counter
    // already raised.
    StartAwaiting();
    http_->Get(url, options, [this, alive](const HttpRequest& r) {
        if (alive.expired())
            return;
        // Lowered before the outcome is looked at, so a failed fetch also ends the waiting.
        --pending_;
        if (!r.Ok()) {
            log::Warning("RemoteSettings: the fetch failed (" + std::string(ToString(r.Outcome())) + ")");
            return;
        }
        ApplyJson(r.Body(), "the server");
    });
}

void RemoteSettings::LoadFile(std::filesystem::path file, int delayFrames) {
    auto read = [this, file] {
        std::string error;
        auto text = ReadWholeFile(file, &error, 8u << 20);
        if (!text) {
            log::Warning("RemoteSettings: cannot read '" + file.string() + "'" +
                         (error.empty() ? std::string(" (missing)") : ": " + error));
            return;
        }
        ApplyJson(*text, file.string());
    };
    if (delayFrames <= 0 || !engine_) {
        read();
        return;
    }
    // At frame 100 with a delay of 3, due is 103; the scheduled step returns early in each frame
    // before that.
    const uint64_t due = engine_->GetTime().frameCount + static_cast<uint64_t>(delayFrames);
    if (pendingFile_.Connected())
        --pending_;  // the earlier file is replaced and will not answer
    StartAwaiting();
    pendingFile_ = engine_->Schedule(FrameStep::RemoteSettingsFile, [this, due, read] {
        if (engine_->GetTime().frameCount < due)
            return;
        pendingFile_.Disconnect();
        --pending_;
        read();
    });
}

void RemoteSettings::StartAwaiting() {
    // Only the step from 0 to 1 takes the time. If a fetch starts at 2.0 seconds and a file at 2.5
    // while the fetch is still open, AwaitingSince() stays 2.0.
    if (pending_++ == 0)
        awaitingSince_ = engine_ ? engine_->GetTime().realtimeSinceStartup : 0;
}

bool RemoteSettings::ApplyJson(std::string_view text, std::string_view origin) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::Error("RemoteSettings: the values from " + std::string(origin) +
                   " are not a JSON object; ignored");
        return false;
    }
    // Filled apart from values_, so a refused reply leaves the current set untouched. A skipped
    // entry is simply absent afterwards, even if the previous set had that key, and an empty
    // object clears everything.
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_boolean())
            values.emplace(key, value.get<bool>());
        else if (value.is_number_integer())
            values.emplace(key, value.get<int64_t>());
        else if (value.is_number())
            values.emplace(key, value.get<double>());
        else if (value.is_string())
            values.emplace(key, value.get<std::string>());
        else
            log::Warning("RemoteSettings: '" + EscapeForLog(key, 80) +
                         "' is not a bool, number or text; skipped");
    }
    // Replaced before Updated is raised, so listeners already read the new values. Pointers
    // obtained from Find do not outlive this step.
    values_ = std::move(values);
    ++updates_;
    log::Info("RemoteSettings: " + std::to_string(values_.size()) + " values from " + std::string(origin));
    Updated.Raise();
    return true;
}

const RemoteSettings::Value* RemoteSettings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool RemoteSettings::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

namespace {

const char* TypeName(const RemoteSettings::Value& v) {
    if (std::holds_alternative<bool>(v))
        return "a bool";
    if (std::holds_alternative<std::string>(v))
        return "text";
    // Integers and doubles share this name; for 2.5 the warning of GetInt therefore reads "is a
    // number, not a whole number that fits 32 bits".
    return "a number";
}

}  // namespace

// A server's value of another type than its reader expects is a mistake on the server: reading "1" as
// true or 2.9 as 2 would hide it, so the default is used and the mistake is logged (escaped: the key
// comes from outside).
template <typename T>
T RemoteSettings::WrongType(std::string_view key, const Value& v, const char* expected,
                            T defaultValue) const {
    log::Warning("RemoteSettings: '" + EscapeForLog(key, 80) + "' is " + TypeName(v) + ", not " + expected +
                 "; the default is used");
    return defaultValue;
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
    const Value* v = Find(key);
    if (!v)
        return defaultValue;
    if (const bool* b = std::get_if<bool>(v))
        return *b;
    return WrongType(key, *v, "a bool", defaultValue);
}

int RemoteSettings::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    if (!v)
        return defaultValue;
    if (const int64_t* i = std::get_if<int64_t>(v)) {
        // An integer outside the range, such as 3000000000, is not clamped: it falls through to
        // WrongType and gives the default.
        if (*i >= INT32_MIN && *i <= INT32_MAX)
            return static_cast<int>(*i);
    } else if (const double* d = std::get_if<double>(v)) {
        // 45.0 is the whole number 45 written by a tool that prints every number with a point.
        if (std::floor(*d) == *d && *d >= INT32_MIN && *d <= INT32_MAX)
            return static_cast<int>(*d);
    }
    return WrongType(key, *v, "a whole number that fits 32 bits", defaultValue);
}

float RemoteSettings::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    if (!v)
        return defaultValue;
    if (const double* d = std::get_if<double>(v)) {
        // A double such as 1e300 turns into infinity as a float, so it is refused instead of being
        // passed on.
        if (std::isfinite(static_cast<float>(*d)))
            return static_cast<float>(*d);
    } else if (const int64_t* i = std::get_if<int64_t>(v)) {
        // Whole numbers are accepted as floats, but above 16777216 a float cannot hold each one:
        // 16777217 comes back as 16777216.
        return static_cast<float>(*i);
    }
    return WrongType(key, *v, "a number that fits a float", defaultValue);
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    if (!v)
        return std::string(defaultValue);
    if (const std::string* s = std::get_if<std::string>(v))
        return *s;
    return WrongType(key, *v, "text", std::string(defaultValue));
}

}  // namespace engine
