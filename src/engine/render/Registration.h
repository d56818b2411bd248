#pragma once

namespace engine {
class ClassRegistry;

// The render classes: Camera, Light, MeshRenderer.
void RegisterRenderClasses(ClassRegistry& registry);
}  // namespace engine
