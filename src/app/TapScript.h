#pragma once
// A scripted player for headless and window runs: taps by frame, read from a text file, one per line
// ('#' starts a comment, blank lines are skipped):
//
//   <frame> <x> <y>                      a tap at a fixed pixel (from the bottom-left of the screen)
//   <frame> at <Classes>                 an aimed tap at a live object, see below
//   <frame> at <Classes> <dx> <dy>       the same, moved by (dx, dy) pixels (e.g. up from the feet)
//   <frame> at <Classes> [<dx> <dy>] lead <seconds>   aimed where the target will be after that long
//   <frame> press <Name>                 a tap at the centre of the shown UI element of that name
//
// <Classes> is one registered class name or several joined by '+' (the object carries each) and '-'
// (it carries none of these), e.g. "Human+Animator-HumanShield". A class matches itself and every class
// registered as deriving from it, and only an enabled component counts.
//
// An aimed tap is resolved when its frame comes, so it follows objects wherever physics and navigation
// have taken them. Its target is the active object, not being destroyed, that matches <Classes>, whose
// position (its own origin) is in front of the main camera and on screen, and whose screen point is
// nearest the screen centre; the tap goes to that screen point plus the offset. "at Human+Animator" so
// picks a human whose animator runs (not a ragdoll). With "lead", the point moves on by the target's
// speed over the frame before times the seconds (a walking target, a throw that takes a moment to leave
// the hand), kept on screen. When nothing matches, or the interface covers the point (anything but the
// game screen's surface, such as a button or a result card), the tap is skipped with a debug log line; the
// setting "debug.taps_verbose" (--set debug.taps_verbose=true) logs every aimed tap, its choice or its skip,
// at info level.
//
// A press goes to the first active object of that name that has a UI rectangle (a button such as
// "StartButton", "PlainButton" or "IncreaseHealthButton"); whatever lies on top of it there takes the tap,
// as it would a player's. With no such element shown the press is skipped, logged like an aimed tap.
//
// Each tap goes through the same input queue, hit-test and handlers as a window's click, in the input
// phase of its frame.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class ClassRegistry;
class SceneObject;
}  // namespace engine

namespace tools {
struct ClassFilter;
}

namespace app {

struct ScriptedTap {
    uint64_t frame = 0;
    engine::Vec2 position{0};        // the pixel of a fixed tap, the offset of an aimed one
    std::vector<std::string> aimAt;  // the classes an aimed tap's target carries; empty for a fixed tap
    std::vector<std::string> notAt;  // the classes it must not carry
    float lead = 0;                  // seconds an aimed tap leads a moving target by
    std::string press;               // the UI element a press taps
    int line = 0;
};

class TapScript {
public:
    // A script of a long level is a few thousand lines; anything far larger is not a script.
    static constexpr size_t kMaxScriptBytes = 4u << 20;

    // False, with every problem logged (file and line), when the file cannot be read, a line is neither
    // form above with a frame of at least 1, or an aimed tap names a class the registry does not know;
    // nothing is kept then.
    bool Load(const std::string& path);
    // Queues the taps of the frame the engine runs next; aimed taps are resolved against the scene as it
    // stands now, which is what the player would see on screen at that moment. Script frame F is engine
    // frame origin + F; nothing is queued before an origin is set.
    void QueueNext(engine::Engine& engine);
    // The engine frame before script frame 1 (the game scene's first frame is script frame 1).
    void SetOrigin(uint64_t engineFrame) {
        origin_ = engineFrame;
        hasOrigin_ = true;
    }
    const std::vector<ScriptedTap>& Taps() const { return taps_; }

    // With a registry, class names of aimed taps are checked against it.
    static bool Parse(const std::string& text, const std::string& label, std::vector<ScriptedTap>& out,
                      const engine::ClassRegistry* registry = nullptr);

private:
    void QueueAimed(engine::Engine& engine, const ScriptedTap& tap);
    void QueuePress(engine::Engine& engine, const ScriptedTap& tap);
    std::string Where(const ScriptedTap& tap, const std::string& what) const;
    static tools::ClassFilter FilterOf(const ScriptedTap& tap);

    std::vector<ScriptedTap> taps_;
    std::string label_;
    uint64_t origin_ = 0;
    bool hasOrigin_ = false;
    size_t next_ = 0;
    // Where the candidates of the next frame's leading taps were, by object, and when.
    std::unordered_map<uint64_t, engine::Vec3> seen_;
    double seenAt_ = 0;
};

}  // namespace app
