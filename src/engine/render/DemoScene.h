#pragma once
// A small scene built in code that shows every part of the renderer: a ground, coloured primitives,
// a light with shadows, a camera, looping particles and a decal. The window shows it until the game's
// own scenes exist; tests and the benchmark use it as a known picture.

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace engine::render {

void BuildDemoScene(Engine& engine, Scene& scene);

}  // namespace engine::render
