/*
 * Finds live scene objects by the classes of their components and works out where they fall on
 * screen. A ClassFilter parsed from text drives ForEachMatch, which walks the loaded scenes;
 * VisibleMatches projects what it finds through the camera, and NearestCentre picks one of those.
 * CoverAt and ElementCentre answer for the interface instead, and the aiming functions do not
 * consult them.
 */
#include "tools/ScreenTargets.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "engine/ui/UiSystem.h"

namespace tools {

namespace {

// The element whose taps reach the world: the game screen's surface.
constexpr const char* kPlaySurface = "GameScreen";

}  // namespace

// The first name has no sign and is wanted. "A+B-C" is cut at '+' and then at '-', giving with {A,
// B} and without {C}. The loop also runs with `start` at the very end, so "A+" yields an empty
// last name and is refused, as are "-A" and an empty text.
std::optional<ClassFilter> ClassFilter::Parse(const std::string& text) {
    ClassFilter filter;
    size_t start = 0;
    bool wanted = true;
    while (start <= text.size()) {
        const size_t sign = text.find_first_of("+-", start);
        const std::string name =
            text.substr(start, sign == std::string::npos ? std::string::npos : sign - start);
        if (name.empty())
            return std::nullopt;
        (wanted ? filter.with : filter.without).push_back(name);
        if (sign == std::string::npos)
            break;
        wanted = text[sign] == '+';
        start = sign + 1;
    }
    if (filter.with.empty())
        return std::nullopt;
    return filter;
}

// Wanted names come first whatever the order parsed: "A-C+B" comes back as "A+B-C", which parses
// to the same lists.
std::string ClassFilter::ToString() const {
    std::string text;
    for (const std::string& name : with)
        text += (text.empty() ? "" : "+") + name;
    for (const std::string& name : without)
        text += "-" + name;
    return text;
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

void ForEachMatch(engine::Engine& engine, const ClassFilter& filter,
                  const std::function<void(engine::SceneObject&)>& visit) {
    const engine::ClassRegistry& registry = engine::ClassRegistry::Global();
    for (engine::Scene* scene : engine.LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            root->Walk(
                [&](engine::SceneObject& object) {
                    if (object.IsDestroyRequested())
                        return false;
                    // Different components may satisfy different names, but each wanted name needs
                    // one. A rejected object returns the same true as a match, so the filter does
                    // not alter how the walk goes on; only an object being destroyed returns
                    // false.
                    for (const std::string& name : filter.with) {
                        if (!CarriesEnabled(object, name, registry))
                            return true;
                    }
                    for (const std::string& name : filter.without) {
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

std::vector<OnScreen> VisibleMatches(engine::Engine& engine, const engine::Camera& camera,
                                     const ClassFilter& filter) {
    const engine::Vec2 size = camera.PixelSize();
    const engine::Vec2 centre = size * 0.5f;
    std::vector<OnScreen> seen;
    ForEachMatch(engine, filter, [&](engine::SceneObject& object) {
        const engine::Vec3 screen = camera.WorldToScreenPoint(object.Position());
        // Depth is tested too because a point behind the camera can still project to a pixel
        // inside the screen. The edges count as visible.
        if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y)
            return;
        // The object pointer is not owned, so a result is good only while that object lives. On a
        // 720 by 1280 screen, pixel (360, 740) is 100 from the centre.
        seen.push_back({&object, engine::Vec2(screen), glm::length(engine::Vec2(screen) - centre), screen.z});
    });
    return seen;
}

const engine::SceneObject* CoverAt(engine::Engine& engine, const engine::Vec2& pixel) {
    // Only the element hit is checked for the play surface, not its parents, so a button placed
    // under the game screen still counts as cover.
    const engine::SceneObject* cover = engine::ui::UiSystem::For(engine).Raycast(pixel);
    if (cover && !CarriesEnabled(*cover, kPlaySurface, engine::ClassRegistry::Global()))
        return cover;
    return nullptr;
}

std::optional<engine::Vec2> ElementCentre(engine::Engine& engine, const std::string& name) {
    const engine::SceneObject* object = engine.FindObject(name);
    const auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect)
        return std::nullopt;
    return engine::ui::TestInput::CenterOf(*rect);
}

std::optional<OnScreen> NearestCentre(engine::Engine& engine, const engine::Camera& camera,
                                      const ClassFilter& filter) {
    std::optional<OnScreen> best;
    for (const OnScreen& match : VisibleMatches(engine, camera, filter)) {
        // The strict comparison keeps the first found on a tie: distances 40, 25, 25 give the
        // second match.
        if (!best || match.fromCentre < best->fromCentre)
            best = match;
    }
    return best;
}

}  // namespace tools
