#pragma once
// Lets a step that must come before the game (the game's consent screen) hold back the level flow: the
// application manager starts the game only once no one holds the gate. Kept per engine, like the static
// events, so runs in one process never share it.

namespace game {

struct GameStartGate {
    static void Hold();
    // Harmless when not held.
    static void Release();
    static bool IsHeld();
};

}  // namespace game
