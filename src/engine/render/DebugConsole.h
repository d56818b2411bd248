#pragma once
// The in-game debug console: an ImGui window toggled with the backquote key, listing switches, buttons
// and system information that other modules add. Items stay until their connection is disconnected, so a
// component that adds a switch bound to its own field disconnects it when it goes away. Switches and
// buttons can also be worked by name without a window (tests, the bot).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class DebugConsole {
public:
    static Connection AddToggle(std::string name, bool& value);
    static Connection AddToggle(std::string name, std::function<bool()> get, std::function<void(bool)> set);
    static Connection AddButton(std::string name, std::function<void()> onPress);
    // A line of system information under `group` (e.g. "Analytics": "AppMetrica" = "3.6.0").
    static Connection AddInfo(std::string group, std::string key, std::string value);

    // By name: false when no such switch or button exists.
    static bool SetToggle(std::string_view name, bool value);
    static bool Press(std::string_view name);
    static std::vector<std::string> ItemNames();

    static bool Visible();
    static void SetVisible(bool visible);
    static void ToggleVisible() { SetVisible(!Visible()); }

    // Draws the window inside the current ImGui frame (the renderer calls it).
    static void Draw();
};

}  // namespace engine
