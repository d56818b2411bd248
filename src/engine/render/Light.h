#pragma once
// A directional light shining along its object's forward, with the scene's ambient light: a hemisphere
// that blends a sky colour (surfaces facing up) into a ground colour (facing down). The first enabled
// light of the loaded scenes lights the picture and casts the shadows.

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

class Light : public Behaviour {
    TITAN_CLASS(Light)
public:
    bool OnlyDraws() const override { return true; }
    Color _color{1, 0.96f, 0.88f, 1};
    float _intensity = 1;
    bool _shadows = true;
    float _shadowStrength = 0.6f;  // 0: no darkening in shadow, 1: only ambient light
    Color _ambientSky{0.62f, 0.70f, 0.82f, 1};
    Color _ambientGround{0.34f, 0.30f, 0.26f, 1};

    void Fields(FieldVisitor& f) override;

    // The direction the light travels (unit length).
    Vec3 Direction() const;
    static Light* Main(const Engine& engine);
};

}  // namespace engine
