#include "app/TapScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/TestInput.h"

namespace app {

bool TapScript::Parse(const std::string& text, const std::string& label, std::vector<ScriptedTap>& out) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool ok = true;
    std::vector<ScriptedTap> taps;
    while (std::getline(lines, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first))
            continue;
        std::istringstream all(line);
        long long frame = 0;
        float x = 0, y = 0;
        std::string rest;
        if (!(all >> frame >> x >> y) || (all >> rest) || frame < 1) {
            engine::log::Error(label + ":" + std::to_string(number) +
                               ": expected \"frame x y\" with frame >= 1");
            ok = false;
            continue;
        }
        taps.push_back({static_cast<uint64_t>(frame), {x, y}});
    }
    if (!ok)
        return false;
    std::stable_sort(taps.begin(), taps.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    out = std::move(taps);
    return true;
}

bool TapScript::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        engine::log::Error("Tap script " + path + " cannot be read");
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    next_ = 0;
    return Parse(text.str(), path, taps_);
}

void TapScript::QueueNext(engine::Engine& engine) {
    const uint64_t frame = engine.GetTime().frameCount + 1;
    while (next_ < taps_.size() && taps_[next_].frame < frame)
        ++next_;
    while (next_ < taps_.size() && taps_[next_].frame == frame) {
        engine::ui::TestInput::QueueTap(engine, taps_[next_].position);
        ++next_;
    }
}

}  // namespace app
