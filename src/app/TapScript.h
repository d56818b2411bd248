#pragma once
// A scripted player for headless runs: taps by frame and screen position, read from a text file of
// "frame x y" lines (pixels from the bottom-left; '#' starts a comment). Each tap goes through the same
// input queue, hit-test and handlers as a window's click, in the input phase of its frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace app {

struct ScriptedTap {
    uint64_t frame = 0;
    engine::Vec2 position{0};
};

class TapScript {
public:
    // False, with every problem logged (file and line), when the file cannot be read or a line is not
    // "frame x y" with a frame of at least 1; nothing is kept then.
    bool Load(const std::string& path);
    // Queues the taps of the frame the engine runs next.
    void QueueNext(engine::Engine& engine);
    const std::vector<ScriptedTap>& Taps() const { return taps_; }

    static bool Parse(const std::string& text, const std::string& label, std::vector<ScriptedTap>& out);

private:
    std::vector<ScriptedTap> taps_;
    size_t next_ = 0;
};

}  // namespace app
