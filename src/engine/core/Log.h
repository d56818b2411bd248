#pragma once
// The engine's log. Game and framework code log fixed texts through these three levels; tests capture
// every line with LogCapture. Secrets never reach here: callers log their short hash instead.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void Debug(std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Lowest level written to the console (the capture sees every level).
void SetConsoleLevel(LogLevel level);
// Nothing reaches the console until the next SetConsoleLevel (fuzzing, where every input is an error).
void SilenceConsole();

}  // namespace log

// Records every line logged while it is alive (innermost capture wins when several are nested).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    std::string All() const;
    void Clear() { lines_.clear(); }

private:
    friend void log::Write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    LogCapture* outer_;
};

}  // namespace engine
