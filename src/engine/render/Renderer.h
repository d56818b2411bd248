#pragma once
// The GL renderer: the scene's primitive meshes lit by its light (hemisphere ambient, a directional
// light and a shadow map), decals, billboard particles, then the overlays drawn with ImGui (the UI tree,
// the debug console). It needs a current GL 3.3 core (or ES 3.0) context; the window makes one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Overlay.h"

namespace engine {
class Engine;
}

namespace engine::render {

struct FrameStats {
    int meshes = 0;
    int decals = 0;
    int particles = 0;
    int glErrors = 0;  // GL errors raised while drawing the frame (always 0 unless something is wrong)
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and makes the meshes; false with `error` set when the context cannot.
    bool Init(std::string& error);

    // The side of the light's square shadow map, in texels; 0 draws no shadows. The default, 1024, is the
    // largest size at which the busiest level's 720 x 1280 frame still has a wide margin under 60 fps with
    // Mesa's software renderer (8.7 ms median, 10.1 ms p99; 2048 costs a further 0.8 ms and shows no
    // more detail at a phone's size; docs/render.md). Without shadows the humans seem to float over the
    // ground. Other sizes are kept within kMinShadowMapSize..kMaxShadowMapSize. May be changed between
    // frames.
    static constexpr int kDefaultShadowMapSize = 1024;
    static constexpr int kMinShadowMapSize = 256;
    static constexpr int kMaxShadowMapSize = 4096;
    void SetShadowMapSize(int texels);
    int ShadowMapSize() const;

    // Draws the loaded scenes of `engine` from its main camera into the bound framebuffer. Without a
    // camera the picture is cleared to a dark grey.
    FrameStats RenderScene(const Engine& engine, int width, int height);

    // The bound framebuffer's pixels, RGBA, bottom row first.
    std::vector<uint8_t> ReadPixels(int width, int height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
