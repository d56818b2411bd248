/*
 * Hands the bake its walkable ground: NavWorld::BakeScene calls CollectGeometry on each active
 * surface, which appends a rectangle or a box in world space, tagged with the surface's area.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/SceneObject.h"

namespace engine {

void NavMeshSurface::Fields(FieldVisitor& f) {
    f.Field("shape", shape);
    f.Field("center", center);
    f.Field("size", size);
    f.Field("area", area);
}

void NavMeshSurface::CollectGeometry(NavGeometry& out) const {
    const SceneObject* o = Object();
    if (!o)
        return;
    const Mat4 toWorld = o->LocalToWorld();
    if (shape == NavSurfaceShape::Plane)
        out.AddPlane(toWorld, center, Vec2(size.x, size.z), area);
    else
        out.AddBox(toWorld, center, size, area);
}

}  // namespace engine
