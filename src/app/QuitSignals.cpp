/*
 * Ties two signals to one process-wide flag that stays set once raised.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace app {

namespace {
// Standard C++ lets a handler write a volatile sig_atomic_t without a data race.
volatile std::sig_atomic_t g_quit = 0;

extern "C" void OnQuitSignal(int) {
    g_quit = 1;
}
}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() {
    return g_quit != 0;
}

}  // namespace app
