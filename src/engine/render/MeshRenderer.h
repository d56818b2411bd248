#pragma once
// Draws one primitive mesh with a flat colour at its object's transform. Sizes at scale 1: box 1 x 1 x 1,
// sphere 1 across, cylinder and capsule 1 across and 2 tall, cone 1 across and 1 tall (apex up), plane
// 10 x 10 facing up; all centred on the object except the plane, which lies through it.

#include <string_view>

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Plane };
inline constexpr int kPrimitiveTypeCount = 6;

template <>
struct EnumInfo<PrimitiveType> {
    static constexpr std::string_view kName = "PrimitiveType";
    static constexpr EnumEntry kEntries[] = {{"Box", 0},     {"Sphere", 1}, {"Cylinder", 2},
                                             {"Capsule", 3}, {"Cone", 4},   {"Plane", 5}};
};

class MeshRenderer : public Behaviour {
    TITAN_CLASS(MeshRenderer)
public:
    bool OnlyDraws() const override { return true; }
    PrimitiveType _primitive = PrimitiveType::Box;
    Color _color{0.8f, 0.8f, 0.8f, 1};
    bool _castShadows = true;

    void Fields(FieldVisitor& f) override {
        f.Field("primitive", _primitive);
        f.Field("color", _color);
        f.Field("castShadows", _castShadows);
    }
};

}  // namespace engine
