#pragma once
// Device haptics: short impacts of two strengths. Each impact is played on a haptic device when one is
// open (never on a game controller's rumble motor) and always written to a journal that tests read.

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticStyle { MediumImpact, HeavyImpact };

std::string_view HapticStyleName(HapticStyle style);

class Haptics {
public:
    // Looks for a haptic device (the window calls it once). Harmless without one; true when one opened.
    static bool Open();
    static void Close();
    static bool HasDevice();

    static void Impact(HapticStyle style);

    // Every impact asked for since the journal was last cleared, oldest first (at most kJournalLimit).
    static std::vector<HapticStyle> Journal();
    static void ClearJournal();
    static constexpr size_t kJournalLimit = 1024;
};

}  // namespace engine
