/*
 * Sends each log line first to the active LogCapture, if there is one, and then to a console
 * logger on stderr. Captures form a chain through outer_, with g_capture pointing at the
 * innermost, so they must be destroyed in the reverse order of their creation, as scoped locals
 * are. Level filtering belongs to the console logger alone.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

LogCapture* g_capture = nullptr;

spdlog::logger& Console() {
    // Built on first use and kept, because spdlog registers loggers by name and refuses a second
    // one with the same name.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("titan");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators.
    return spdlog::level::info;
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view text) {
    if (g_capture)
        g_capture->lines_.push_back({level, std::string(text)});
    // The text goes in as an argument, not as the format string, so braces in it are printed as
    // they are.
    Console().log(ToSpd(level), "{}", text);
}

void Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void SetConsoleLevel(LogLevel level) {
    Console().set_level(ToSpd(level));
}

void SilenceConsole() {
    Console().set_level(spdlog::level::off);
}

}  // namespace log

LogCapture::LogCapture() : outer_(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = outer_;
}

// An empty fragment matches any line, so the result is then true as soon as one line was captured.
bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; });
}

std::string LogCapture::All() const {
    std::string out;
    for (const auto& l : lines_)
        out += l.text + "\n";
    return out;
}

}  // namespace engine
