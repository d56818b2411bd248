#pragma once
// Marks walkable ground for the bake: a box (its top is walked on) or a flat plane of `size` around
// `center`, in the object's space (its world transform applies).

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

enum class NavSurfaceShape { Box = 0, Plane = 1 };
template <>
struct EnumInfo<NavSurfaceShape> {
    static constexpr std::string_view kName = "NavSurfaceShape";
    static constexpr EnumEntry kEntries[] = {{"Box", 0}, {"Plane", 1}};
};

class NavMeshSurface : public Behaviour {
    TITAN_CLASS(NavMeshSurface)
public:
    void Fields(FieldVisitor& f) override;
    void CollectGeometry(NavGeometry& out) const;

    NavSurfaceShape shape = NavSurfaceShape::Box;
    Vec3 center{0};
    Vec3 size{10, 1, 10};  // a plane uses x and z
    int area = NavAreas::kWalkable;
};

}  // namespace engine
