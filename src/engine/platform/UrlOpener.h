#pragma once
// Opens a web address in the user's browser. Only http and https addresses are opened; anything else
// (empty text, file:, javascript:, addresses with spaces or control characters) is refused with a warning.
// The browser is started with posix_spawn of xdg-open and the address as its single argument: no shell
// ever reads it. In record mode (tests, headless runs) addresses are only recorded.

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    enum class Mode { Launch, Record };
    explicit UrlOpener(Mode mode = Mode::Record) : mode_(mode) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the address was accepted (and, in launch mode, the opener was started).
    bool Open(std::string_view url);

    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    // Every accepted address, in order, in both modes.
    const std::vector<std::string>& Opened() const { return opened_; }
    // Collects finished opener processes (called by Open and the destructor; cheap to call per frame).
    void Reap();

private:
    Mode mode_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

}  // namespace engine
