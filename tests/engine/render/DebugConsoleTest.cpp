// The debug console's switches and buttons, worked by name as the bot and tests do.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/DebugConsole.h"

namespace {

using engine::DebugConsole;

// Works the debug console through its static functions, looking entries up by name and reading the
// returned bool to see whether one was found. The entries and the visible flag are shared by the
// whole process, so the tests remove what they add, by Disconnect or by a ScopedConnection going
// out of scope.
bool Lists(const std::string& name) {
    const auto names = DebugConsole::ItemNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(DebugConsoleTest, ToggleWritesTheBoundFlagUntilDisconnected) {
    bool skip = false;
    engine::Connection c = DebugConsole::AddToggle("Skip rewarded video", skip);
    EXPECT_TRUE(Lists("Skip rewarded video"));
    EXPECT_TRUE(DebugConsole::SetToggle("Skip rewarded video", true));
    EXPECT_TRUE(skip);
    EXPECT_TRUE(DebugConsole::SetToggle("Skip rewarded video", false));
    EXPECT_FALSE(skip);
    c.Disconnect();
    EXPECT_FALSE(Lists("Skip rewarded video"));
    EXPECT_FALSE(DebugConsole::SetToggle("Skip rewarded video", true));
    EXPECT_FALSE(skip) << "a removed switch no longer reaches its flag";
}

TEST(DebugConsoleTest, ButtonsRunAndMayRemoveThemselves) {
    int presses = 0;
    // Declared before the button so that the callback can capture it by reference; it is assigned
    // by the time Press runs. The callback then removes its own entry while it is being called,
    // which the console must survive.
    engine::Connection self;
    self = DebugConsole::AddButton("Add coins", [&] {
        ++presses;
        self.Disconnect();
    });
    EXPECT_TRUE(DebugConsole::Press("Add coins"));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(DebugConsole::Press("Add coins"));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(DebugConsole::Press("No such button"));
}

TEST(DebugConsoleTest, InformationIsGroupedAndNotPressable) {
    engine::ScopedConnection info = DebugConsole::AddInfo("Analytics", "AppMetrica", "3.6.0");
    EXPECT_TRUE(Lists("Analytics/AppMetrica"));
    EXPECT_FALSE(DebugConsole::Press("AppMetrica"));
    EXPECT_FALSE(DebugConsole::SetToggle("AppMetrica", true));
}

TEST(DebugConsoleTest, VisibilityToggles) {
    // The flag may hold anything an earlier test left, so it is set before toggling.
    DebugConsole::SetVisible(false);
    DebugConsole::ToggleVisible();
    EXPECT_TRUE(DebugConsole::Visible());
    DebugConsole::ToggleVisible();
    EXPECT_FALSE(DebugConsole::Visible());
    DebugConsole::Draw();  // without an ImGui context: nothing to draw, and no crash
}

}  // namespace
