/*
 * Looks up layer numbers by name on each call, then moves objects to a layer or tests which one
 * they are on. A negative number means that the name is unknown.
 */
#include "world/WorldLayers.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"

namespace game {

bool WorldLayers::SetLayer(engine::SceneObject& object, std::string_view name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) {
        engine::log::Error("No physics layer named \"" + std::string(name) + "\"");
        return false;
    }
    object.SetLayerRecursive(layer);
    return true;
}

bool WorldLayers::IsOn(const engine::SceneObject& object, std::string_view name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    // Only the object's own layer is compared, not its children's. An unknown name gives false
    // without the error that SetLayer logs.
    return layer >= 0 && object.Layer() == layer;
}

bool WorldLayers::ContactsCount(const engine::SceneObject& object) {
    if (IsOn(object, Static))
        return false;
    return IsOn(object, Interactable) || IsOn(object, InteractableInternal);
}

}  // namespace game
