/*
 * Hands web addresses to xdg-open in child processes. Open checks the address, notes it and,
 * outside record mode, spawns the opener without waiting; the pid stays in children_ until a later
 * Reap collects it.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"

extern char** environ;

namespace engine {

// Does not block: an opener still running is left uncollected.
UrlOpener::~UrlOpener() {
    Reap();
}

bool UrlOpener::Open(std::string_view url) {
    Reap();
    if (!IsHttpUrl(url)) {
        std::string shown;
        for (char c : url.substr(0, 60))
            shown.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
        log::Warning("UrlOpener: refused '" + shown + "' (only http and https addresses are opened)");
        return false;
    }
    // Noted before the launch, so an address stays listed even when spawning fails.
    opened_.emplace_back(url);
    if (mode_ == Mode::Record) {
        log::Info("UrlOpener: recorded an address to open");
        return true;
    }
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The opener gets no descriptor of ours beyond the standard three (sockets, save files, the GL device).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number rather than setting errno.
    if (error != 0) {
        log::Error(std::string("UrlOpener: cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void UrlOpener::Reap() {
    if (children_.empty())
        return;
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a running child, which stays listed; ECHILD means nothing is left to
        // collect.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace engine
