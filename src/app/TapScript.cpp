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
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// The element whose taps reach the world: the game screen's surface.
constexpr const char* kPlaySurface = "GameScreen";

// "A+B-C" into the classes an object must carry (A, B) and those it must not (C).
bool SplitClasses(const std::string& text, std::vector<std::string>& with,
                  std::vector<std::string>& without) {
    size_t start = 0;
    bool wanted = true;
    while (start <= text.size()) {
        const size_t sign = text.find_first_of("+-", start);
        const std::string name =
            text.substr(start, sign == std::string::npos ? std::string::npos : sign - start);
        if (name.empty())
            return false;
        (wanted ? with : without).push_back(name);
        if (sign == std::string::npos)
            break;
        wanted = text[sign] == '+';
        start = sign + 1;
    }
    return !with.empty();
}

// One line's tap; false with `problem` set when the line is neither form.
bool ParseLine(const std::string& line, ScriptedTap& tap, std::string& problem) {
    std::istringstream fields(line);
    long long frame = 0;
    std::string second;
    if (!(fields >> frame >> second) || frame < 1) {
        problem =
            "expected \"frame x y\", \"frame at Class [dx dy]\" or \"frame press Name\" with frame >= 1";
        return false;
    }
    tap.frame = static_cast<uint64_t>(frame);
    std::string rest;
    if (second == "press") {
        if (!(fields >> tap.press) || (fields >> rest)) {
            problem = "expected \"frame press Name\" with one element name";
            return false;
        }
        return true;
    }
    if (second != "at") {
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
    if (!SplitClasses(classes, tap.aimAt, tap.notAt)) {
        problem = "expected class names joined by '+' or '-' in \"" + classes + "\"";
        return false;
    }
    std::vector<std::string> words;
    for (std::string word; fields >> word;)
        words.push_back(word);
    const auto number = [](const std::string& word, float& value) {
        std::istringstream in(word);
        return (in >> value) && in.peek() == std::char_traits<char>::eof();
    };
    float dx = 0, dy = 0;
    size_t next = 0;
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
    tap.position = {dx, dy};
    return true;
}

bool CarriesEnabled(const engine::SceneObject& object, const std::string& className,
                    const engine::ClassRegistry& registry) {
    for (const auto& component : object.Components()) {
        if (component && component->Enabled() && !component->IsDestroyRequested() &&
            registry.IsA(component->ClassName(), className))
            return true;
    }
    return false;
}

}  // namespace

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
    return Parse(*text, path, taps_, &engine::ClassRegistry::Global());
}

void TapScript::QueueNext(engine::Engine& engine) {
    if (!hasOrigin_ || engine.GetTime().frameCount < origin_)
        return;
    const uint64_t frame = engine.GetTime().frameCount + 1 - origin_;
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
    for (size_t i = next_; i < taps_.size() && taps_[i].frame == frame + 1; ++i) {
        if (taps_[i].lead <= 0)
            continue;
        ForEachMatch(engine, taps_[i], [&](const engine::SceneObject& object) {
            seen_[object.InstanceId()] = object.Position();
        });
        seenAt_ = engine.GetTime().time;
    }
}

void TapScript::ForEachMatch(engine::Engine& engine, const ScriptedTap& tap,
                             const std::function<void(engine::SceneObject&)>& visit) const {
    const engine::ClassRegistry& registry = engine::ClassRegistry::Global();
    for (engine::Scene* scene : engine.LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            root->Walk(
                [&](engine::SceneObject& object) {
                    if (object.IsDestroyRequested())
                        return false;
                    for (const std::string& name : tap.aimAt) {
                        if (!CarriesEnabled(object, name, registry))
                            return true;
                    }
                    for (const std::string& name : tap.notAt) {
                        if (CarriesEnabled(object, name, registry))
                            return true;
                    }
                    visit(object);
                    return true;
                },
                false);
        }
    }
}

void TapScript::QueueAimed(engine::Engine& engine, const ScriptedTap& tap) {
    std::string what = tap.aimAt.front();
    for (size_t i = 1; i < tap.aimAt.size(); ++i)
        what += "+" + tap.aimAt[i];
    for (const std::string& name : tap.notAt)
        what += "-" + name;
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
    const engine::Vec2 size = camera->PixelSize();
    const engine::Vec2 centre = size * 0.5f;
    const engine::SceneObject* best = nullptr;
    engine::Vec2 bestPixel{0};
    float bestDistance = std::numeric_limits<float>::max();
    ForEachMatch(engine, tap, [&](engine::SceneObject& object) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(object.Position());
        if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y)
            return;
        const float distance = glm::length(engine::Vec2(screen) - centre);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &object;
            bestPixel = engine::Vec2(screen);
        }
    });
    if (!best) {
        skipped("nothing on screen matches");
        return;
    }
    // Leading: where the target will be after `lead` seconds at the speed it had over the last frame.
    const double elapsed = engine.GetTime().time - seenAt_;
    if (const auto seen = seen_.find(best->InstanceId());
        tap.lead > 0 && seen != seen_.end() && elapsed > 0) {
        const engine::Vec3 velocity = (best->Position() - seen->second) / static_cast<float>(elapsed);
        const engine::Vec3 ahead = camera->WorldToScreenPoint(best->Position() + velocity * tap.lead);
        if (ahead.z > 0)
            bestPixel = glm::clamp(engine::Vec2(ahead), engine::Vec2(0), size);
    }
    const engine::Vec2 pixel = bestPixel + tap.position;
    // Where the interface covers the object (a button, a result card) a player cannot see it to tap it.
    if (const engine::SceneObject* cover = engine::ui::UiSystem::For(engine).Raycast(pixel);
        cover && !CarriesEnabled(*cover, kPlaySurface, engine::ClassRegistry::Global())) {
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

std::string TapScript::Where(const ScriptedTap& tap, const std::string& what) const {
    return label_ + ":" + std::to_string(tap.line) + ": frame " + std::to_string(tap.frame) + " " + what;
}

void TapScript::QueuePress(engine::Engine& engine, const ScriptedTap& tap) {
    const std::string where = Where(tap, "press " + tap.press);
    const bool verbose = engine::GlobalSettings().GetBool("debug.taps_verbose", false);
    std::optional<engine::Vec2> centre;
    std::vector<engine::Scene*> scenes = engine.LoadedScenes();
    scenes.push_back(&engine.PersistentScene());
    for (engine::Scene* scene : scenes) {
        for (const auto& root : scene->Roots()) {
            root->Walk(
                [&](engine::SceneObject& object) {
                    if (centre || object.IsDestroyRequested())
                        return false;
                    if (object.Name() == tap.press) {
                        if (const auto* rect = object.GetComponent<engine::ui::RectTransform>())
                            centre = engine::ui::TestInput::CenterOf(*rect);
                    }
                    return !centre;
                },
                false);
        }
    }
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
