/*
 * Turns a text script into taps queued for chosen frames. Load parses a file into a list sorted by
 * frame; QueueNext then walks it with next_ and queues what is due on the coming frame: a fixed
 * pixel, the centre of a named element, or an object picked by class. A tap with a lead also uses
 * positions that QueueNext noted on the call before, so it has to run once per frame. A tap whose
 * target is not found is logged and dropped, not tried again.
 */
#include "app/TapScript.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/TestInput.h"
#include "tools/ScreenTargets.h"

namespace app {

namespace {

// One line's tap; false with `problem` set when the line is neither form.
bool ParseLine(const std::string& line, ScriptedTap& tap, std::string& problem) {
    std::istringstream fields(line);
    long long frame = 0;
    std::string second;
    // The second word decides the form of the line. Frames below 1 are refused before the cast to
    // unsigned, where a negative one would become huge.
    if (!(fields >> frame >> second) || frame < 1) {
        problem =
            "expected \"frame x y\", \"frame at Class [dx dy]\" or \"frame press Name\" with frame >= 1";
        return false;
    }
    tap.frame = static_cast<uint64_t>(frame);
    std::string rest;
    if (second == "press") {
        // The second read has to fail: a further word means the line has too much on it.
        if (!(fields >> tap.press) || (fields >> rest)) {
            problem = "expected \"frame press Name\" with one element name";
            return false;
        }
        return true;
    }
    if (second != "at") {
        // `second` already took x as text, so the line is read again from its start, this time as
        // numbers.
        std::istringstream all(line);
        float x = 0, y = 0;
        if (!(all >> frame >> x >> y) || (all >> rest)) {
            problem = "expected \"frame x y\" with frame >= 1";
            return false;
        }
        tap.position = {x, y};
        return true;
    }
    std::string classes;
    if (!(fields >> classes)) {
        problem = "expected a class name after \"at\"";
        return false;
    }
    const std::optional<tools::ClassFilter> filter = tools::ClassFilter::Parse(classes);
    if (!filter) {
        problem = "expected class names joined by '+' or '-' in \"" + classes + "\"";
        return false;
    }
    tap.aimAt = filter->with;
    tap.notAt = filter->without;
    std::vector<std::string> words;
    for (std::string word; fields >> word;)
        words.push_back(word);
    // The whole word must be a number: "12px" reads 12 but leaves "px", so it is refused.
    const auto number = [](const std::string& word, float& value) {
        std::istringstream in(word);
        return (in >> value) && in.peek() == std::char_traits<char>::eof();
    };
    float dx = 0, dy = 0;
    size_t next = 0;
    // Offset and lead are both optional, in this order. "90 at Tree 0 -20 lead 0.5" leaves four
    // words: the offset moves `next` to 2, and the lead must then be exactly the last two.
    if (next < words.size() && words[next] != "lead") {
        if (words.size() < next + 2 || !number(words[next], dx) || !number(words[next + 1], dy)) {
            problem = "expected \"frame at Class [dx dy] [lead seconds]\"";
            return false;
        }
        next += 2;
    }
    if (next < words.size()) {
        if (words[next] != "lead" || words.size() != next + 2 || !number(words[next + 1], tap.lead) ||
            tap.lead < 0) {
            problem = "expected \"frame at Class [dx dy] [lead seconds]\" with seconds >= 0";
            return false;
        }
    }
    // For an aimed tap this is an offset in pixels from the target, not a place on the screen.
    tap.position = {dx, dy};
    return true;
}

}  // namespace

// Goes on after a bad line so that one run reports them all, but writes `out` only when there was
// none. Without a registry the class names are not checked.
bool TapScript::Parse(const std::string& text, const std::string& label, std::vector<ScriptedTap>& out,
                      const engine::ClassRegistry* registry) {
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
        // Blank and comment-only lines are skipped after being counted, so reported numbers match
        // the file.
        if (!(fields >> first))
            continue;
        ScriptedTap tap;
        tap.line = number;
        std::string problem;
        if (!ParseLine(line, tap, problem)) {
            engine::log::Error(label + ":" + std::to_string(number) + ": " + problem);
            ok = false;
            continue;
        }
        if (registry) {
            std::vector<std::string> names = tap.aimAt;
            names.insert(names.end(), tap.notAt.begin(), tap.notAt.end());
            for (const std::string& name : names) {
                if (!registry->Find(name)) {
                    engine::log::Error(label + ":" + std::to_string(number) + ": unknown class \"" + name +
                                       "\"");
                    ok = false;
                }
            }
        }
        taps.push_back(std::move(tap));
    }
    if (!ok)
        return false;
    // Stable, so taps of one frame keep their order in the file. QueueNext relies on the sorting.
    std::stable_sort(taps.begin(), taps.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    out = std::move(taps);
    return true;
}

bool TapScript::Load(const std::string& path) {
    std::string error;
    auto text = engine::ReadWholeFile(path, &error, kMaxScriptBytes);
    if (!text) {
        engine::log::Error("Tap script " + engine::EscapeForLog(path, 200) + " cannot be read" +
                           (error.empty() ? std::string(" (there is no such file)") : ": " + error));
        return false;
    }
    next_ = 0;
    label_ = path;
    // Names are looked up in the global registry, so the classes must be registered before a
    // script that aims at them is loaded.
    return Parse(*text, path, taps_, &engine::ClassRegistry::Global());
}

void TapScript::QueueNext(engine::Engine& engine) {
    // The second test also keeps the unsigned subtraction below from wrapping.
    if (!hasOrigin_ || engine.GetTime().frameCount < origin_)
        return;
    // Script frames count from the origin: with origin_ 100 and frameCount 100, the taps of frame
    // 1 are queued now.
    const uint64_t frame = engine.GetTime().frameCount + 1 - origin_;
    // Taps whose frame has already gone by are dropped, not played late.
    while (next_ < taps_.size() && taps_[next_].frame < frame)
        ++next_;
    while (next_ < taps_.size() && taps_[next_].frame == frame) {
        const ScriptedTap& tap = taps_[next_];
        if (!tap.press.empty())
            QueuePress(engine, tap);
        else if (tap.aimAt.empty())
            engine::ui::TestInput::QueueTap(engine, tap.position);
        else
            QueueAimed(engine, tap);
        ++next_;
    }
    // A tap that leads its target needs to know where the candidates are a frame before it.
    seen_.clear();
    // next_ now stands past this frame's taps, so those of the following frame, if any, start
    // right here.
    for (size_t i = next_; i < taps_.size() && taps_[i].frame == frame + 1; ++i) {
        if (taps_[i].lead <= 0)
            continue;
        // Notes each match, because which one will be picked is known only on the next call.
        tools::ForEachMatch(engine, FilterOf(taps_[i]), [&](const engine::SceneObject& object) {
            seen_[object.InstanceId()] = object.Position();
        });
        seenAt_ = engine.GetTime().time;
    }
}

tools::ClassFilter TapScript::FilterOf(const ScriptedTap& tap) {
    return tools::ClassFilter{tap.aimAt, tap.notAt};
}

void TapScript::QueueAimed(engine::Engine& engine, const ScriptedTap& tap) {
    std::string what = FilterOf(tap).ToString();
    if (tap.lead > 0) {
        std::ostringstream lead;
        lead << " lead " << tap.lead;
        what += lead.str();
    }
    const std::string where = Where(tap, "at " + what);
    const bool verbose = engine::GlobalSettings().GetBool("debug.taps_verbose", false);
    const auto skipped = [&](const std::string& why) {
        engine::log::Write(verbose ? engine::LogLevel::Info : engine::LogLevel::Debug,
                           "Tap script " + where + ": skipped, " + why);
    };
    const engine::Camera* camera = engine::Camera::Main(engine);
    if (!camera) {
        skipped("no main camera");
        return;
    }
    // The choice is made by where objects are now; a lead moves only the aim, not the choice.
    const std::optional<tools::OnScreen> match = tools::NearestCentre(engine, *camera, FilterOf(tap));
    if (!match) {
        skipped("nothing on screen matches");
        return;
    }
    const engine::SceneObject* best = match->object;
    engine::Vec2 bestPixel = match->pixel;
    const engine::Vec2 size = camera->PixelSize();
    // Leading: where the target will be after `lead` seconds at the speed it had over the last frame.
    const double elapsed = engine.GetTime().time - seenAt_;
    // An object that was not noted on the last call, or a clock that has not moved, leaves the aim
    // at the present position. The time test also prevents a division by zero.
    if (const auto seen = seen_.find(best->InstanceId());
        tap.lead > 0 && seen != seen_.end() && elapsed > 0) {
        // Moving 0.2 units in 0.02 seconds is 10 units a second, so a lead of 0.5 aims 5 units
        // ahead.
        const engine::Vec3 velocity = (best->Position() - seen->second) / static_cast<float>(elapsed);
        const engine::Vec3 ahead = camera->WorldToScreenPoint(best->Position() + velocity * tap.lead);
        // The led point is held within the screen; when its z is not positive, the present pixel
        // stays.
        if (ahead.z > 0)
            bestPixel = glm::clamp(engine::Vec2(ahead), engine::Vec2(0), size);
    }
    const engine::Vec2 pixel = bestPixel + tap.position;
    // Where the interface covers the object (a button, a result card) a player cannot see it to tap it.
    if (const engine::SceneObject* cover = tools::CoverAt(engine, pixel)) {
        skipped("covered by " + cover->Name());
        return;
    }
    if (verbose) {
        std::ostringstream text;
        text << "Tap script " << where << ": " << best->Name() << " at (" << pixel.x << ", " << pixel.y
             << ")";
        engine::log::Info(text.str());
    }
    engine::ui::TestInput::QueueTap(engine, pixel);
}

// Starts a log text with its source, such as "taps.txt:12: frame 30 press Play".
std::string TapScript::Where(const ScriptedTap& tap, const std::string& what) const {
    return label_ + ":" + std::to_string(tap.line) + ": frame " + std::to_string(tap.frame) + " " + what;
}

void TapScript::QueuePress(engine::Engine& engine, const ScriptedTap& tap) {
    const std::string where = Where(tap, "press " + tap.press);
    const bool verbose = engine::GlobalSettings().GetBool("debug.taps_verbose", false);
    // Looked up only when the tap is due, so the element may appear at any time before that.
    const std::optional<engine::Vec2> centre = tools::ElementCentre(engine, tap.press);
    if (!centre) {
        engine::log::Write(verbose ? engine::LogLevel::Info : engine::LogLevel::Debug,
                           "Tap script " + where + ": skipped, no such element is shown");
        return;
    }
    if (verbose) {
        std::ostringstream text;
        text << "Tap script " << where << ": at (" << centre->x << ", " << centre->y << ")";
        engine::log::Info(text.str());
    }
    engine::ui::TestInput::QueueTap(engine, *centre);
}

}  // namespace app
