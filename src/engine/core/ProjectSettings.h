#pragma once
// Project-wide settings read from assets/project.json: layers and which of them touch, the fixed step,
// the scene list and the navigation bake parameters.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kLayerCount = 32;

struct NavBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
};

struct ProjectSettings {
    std::array<std::string, kLayerCount> layerNames{};
    // Bit j of collides[i]: layer i touches layer j. Kept symmetric by SetLayersCollide.
    std::array<uint32_t, kLayerCount> collides{};
    float fixedStep = 0.02f;
    int maxFixedStepsPerFrame = 5;
    // Build index -> scene name: 0 start-up, 1 game, then the level scenes.
    std::vector<std::string> scenes;
    NavBakeSettings nav;

    ProjectSettings();

    int LayerIndex(std::string_view name) const;  // -1 when no layer has that name
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    int SceneIndex(std::string_view name) const;  // -1 when not listed
};

// Layer look-ups against the current engine's project settings.
struct LayerMask {
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
