#pragma once
// What a player sees on screen, in the terms a tap script and the automatic player aim with: live objects
// that carry (enabled) components of some classes and none of others, and where their origin falls on the
// screen of the main camera. A class matches itself and every class registered as deriving from it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class ClassRegistry;
class Engine;
class SceneObject;
}  // namespace engine

namespace tools {

struct ClassFilter {
    std::vector<std::string> with;     // the object carries each of these
    std::vector<std::string> without;  // and none of these

    // "A+B-C" into with {A, B} and without {C}; nothing when a name is empty or none is wanted.
    static std::optional<ClassFilter> Parse(const std::string& text);
    std::string ToString() const;
};

struct OnScreen {
    engine::SceneObject* object = nullptr;
    engine::Vec2 pixel{0};  // from the bottom-left of the screen
    float fromCentre = 0;   // pixels from the screen centre
    float depth = 0;        // distance in front of the camera
};

// True when `object` carries an enabled component, not being destroyed, of `className` or a subclass.
bool CarriesEnabled(const engine::SceneObject& object, const std::string& className,
                    const engine::ClassRegistry& registry);

// Every active object of the loaded scenes, not being destroyed, that passes the filter.
void ForEachMatch(engine::Engine& engine, const ClassFilter& filter,
                  const std::function<void(engine::SceneObject&)>& visit);

// The matches whose origin is in front of the camera and on its screen.
std::vector<OnScreen> VisibleMatches(engine::Engine& engine, const engine::Camera& camera,
                                     const ClassFilter& filter);

// The interface element over `pixel` that keeps a tap there from reaching the world (a button, a result
// card), or null when the pixel shows the world (nothing, or the game screen's play surface).
const engine::SceneObject* CoverAt(engine::Engine& engine, const engine::Vec2& pixel);

// The screen centre of the shown interface element named `name` (a button's object), if there is one.
std::optional<engine::Vec2> ElementCentre(engine::Engine& engine, const std::string& name);

// The visible match nearest the screen centre.
std::optional<OnScreen> NearestCentre(engine::Engine& engine, const engine::Camera& camera,
                                      const ClassFilter& filter);

}  // namespace tools
