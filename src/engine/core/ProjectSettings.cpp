/*
 * Fills in the default layers and answers look-ups by layer and scene name. Collisions are held as
 * one 32-bit row per layer, and SetLayersCollide writes both rows of a pair so that LayersCollide
 * may be asked in either order. The LayerMask functions go through Engine::Current(), so they need
 * a current engine.
 */
#include "engine/core/ProjectSettings.h"

#include "engine/core/Engine.h"

namespace engine {

ProjectSettings::ProjectSettings() {
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    // All bits set: each layer touches all layers until a pair is switched off.
    collides.fill(0xFFFFFFFFu);
}

int ProjectSettings::LayerIndex(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 by default.
    if (name.empty())
        return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNames[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    // Besides guarding the array, the range check keeps the shift below 32.
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount)
        return false;
    return (collides[static_cast<size_t>(a)] >> b) & 1u;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount)
        return;
    auto set = [&](int i, int j) {
        if (collide) {
            collides[static_cast<size_t>(i)] |= (1u << j);
        } else {
            collides[static_cast<size_t>(i)] &= ~(1u << j);
        }
    };
    set(a, b);
    set(b, a);
}

int ProjectSettings::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

int LayerMask::NameToLayer(std::string_view name) {
    return Engine::Current().Project().LayerIndex(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        return {};
    return Engine::Current().Project().layerNames[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        const int i = NameToLayer(n);
        // Unknown names add nothing. With the default names, "Default" and "UI" give bits 0 and 5,
        // a mask of 33.
        if (i >= 0)
            mask |= 1u << i;
    }
    return mask;
}

}  // namespace engine
