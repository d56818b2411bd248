#pragma once
// The physics layers that carry an interactable object's state, by name (their numbers are project data).

#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {

struct WorldLayers {
    static constexpr std::string_view Interactable = "Interactable";
    static constexpr std::string_view InteractableInternal = "InteractableInternal";
    static constexpr std::string_view Static = "Static";
    static constexpr std::string_view IgnoreRaycast = "Ignore Raycast";

    // Moves the object and all its descendants to the named layer; false (logged) for an unknown name.
    static bool SetLayer(engine::SceneObject& object, std::string_view name);
    static bool IsOn(const engine::SceneObject& object, std::string_view name);
    // Contacts count only for objects on "Interactable" or "InteractableInternal".
    static bool ContactsCount(const engine::SceneObject& object);
};

}  // namespace game
