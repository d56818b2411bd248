#pragma once
// SIGINT and SIGTERM end the program cleanly: the handler only raises a flag, and the frame loop that
// sees it calls Engine::Quit() (OnQuit everywhere) and stops.

namespace app {

void InstallQuitSignals();
bool QuitSignalled();

}  // namespace app
