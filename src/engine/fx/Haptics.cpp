/*
 * Impacts go through one process-wide state guarded by a mutex, which each public call of Haptics
 * locks for its whole duration. Open picks the first usable device and keeps it until Close;
 * Impact records the request first and then rumbles if a device is held. Calling Open again with a
 * device held changes nothing, and after a failed search it looks again.
 */
#include "engine/fx/Haptics.h"

#include <SDL.h>

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct HapticState {
    std::mutex mutex;
    std::vector<HapticStyle> journal;
    SDL_Haptic* device = nullptr;
    bool subsystem = false;
};

HapticState& State() {
    static HapticState state;
    return state;
}

// A haptic device that is also a joystick is a controller's rumble motor, which impacts must not use.
bool IsController(const char* hapticName) {
    // A device without a name cannot be matched to a joystick, so it stays a candidate.
    if (!hapticName)
        return false;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        const char* name = SDL_JoystickNameForIndex(i);
        if (name && std::string_view(name) == hapticName)
            return true;
    }
    return false;
}

}  // namespace

std::string_view HapticStyleName(HapticStyle style) {
    switch (style) {
        case HapticStyle::MediumImpact:
            return "MediumImpact";
        case HapticStyle::HeavyImpact:
            return "HeavyImpact";
    }
    return "Unknown";
}

bool Haptics::Open() {
    HapticState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.device)
        return true;
    // The flag keeps repeated searches from initialising the subsystems again, so the single quit
    // in Close balances one init. Joysticks are included because IsController lists them.
    if (!s.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK) != 0)
            return false;
        s.subsystem = true;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        const char* name = SDL_HapticName(i);
        if (IsController(name))
            continue;
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h)
            continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            s.device = h;
            log::Info(std::string("Haptics: using ") + (name ? name : "a haptic device"));
            return true;
        }
        SDL_HapticClose(h);
    }
    return false;
}

void Haptics::Close() {
    HapticState& s = State();
    std::lock_guard lock(s.mutex);
    // The device has to be closed before its subsystem shuts down.
    if (s.device)
        SDL_HapticClose(s.device);
    s.device = nullptr;
    if (s.subsystem)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
    s.subsystem = false;
}

bool Haptics::HasDevice() {
    HapticState& s = State();
    std::lock_guard lock(s.mutex);
    return s.device != nullptr;
}

void Haptics::Impact(HapticStyle style) {
    HapticState& s = State();
    std::lock_guard lock(s.mutex);
    // Dropping the oldest entry keeps the newest 1024 impacts.
    if (s.journal.size() >= kJournalLimit)
        s.journal.erase(s.journal.begin());
    s.journal.push_back(style);
    if (!s.device)
        return;
    const bool heavy = style == HapticStyle::HeavyImpact;
    // A heavy impact is both stronger and longer: full strength for 45 ms against 0.55 for 25 ms.
    SDL_HapticRumblePlay(s.device, heavy ? 1.0f : 0.55f, heavy ? 45 : 25);
}

std::vector<HapticStyle> Haptics::Journal() {
    HapticState& s = State();
    std::lock_guard lock(s.mutex);
    return s.journal;
}

void Haptics::ClearJournal() {
    HapticState& s = State();
    std::lock_guard lock(s.mutex);
    s.journal.clear();
}

}  // namespace engine
