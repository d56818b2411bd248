/*
 * Exposes the light's settings to field visitors, derives its direction from the object it sits on
 * and finds the light that the renderer uses.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Light::Fields(FieldVisitor& f) {
    f.Field("color", _color);
    f.Field("intensity", _intensity);
    f.Field("shadows", _shadows);
    f.Field("shadowStrength", _shadowStrength);
    f.Field("ambientSky", _ambientSky);
    f.Field("ambientGround", _ambientGround);
}

// Without an object the direction falls back to math::kForward.
Vec3 Light::Direction() const {
    const SceneObject* o = Object();
    return o ? glm::normalize(o->Forward()) : math::kForward;
}

Light* Light::Main(const Engine& engine) {
    for (Light* l : engine.FindObjectsOfType<Light>()) {
        if (l->IsActiveAndEnabled())
            return l;
    }
    return nullptr;
}

}  // namespace engine
