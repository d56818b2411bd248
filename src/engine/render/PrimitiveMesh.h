#pragma once
// The vertex data of the primitive meshes, built once on the CPU. Triangles are wound so that
// cross(b - a, c - a) points out of the surface.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// Coarse meshes have fewer segments on round shapes: enough for a shadow map, cheaper to draw.
enum class MeshDetail { Full, Coarse };

MeshData BuildPrimitive(PrimitiveType type, MeshDetail detail = MeshDetail::Full);

}  // namespace engine::render
