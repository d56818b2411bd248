/*
 * Age drives everything here: updates add frame time to it, the drawn alpha is computed from it on
 * demand, and reaching a positive lifetime destroys the owning object once.
 */
#include "engine/fx/Decal.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Decal::Fields(FieldVisitor& f) {
    f.Field("size", _size);
    f.Field("color", _color);
    f.Field("alpha", _alpha);
    f.Field("lifetime", _lifetime);
    f.Field("fadeTime", _fadeTime);
    f.Field("pattern", _pattern);
}

bool Decal::SetFloat(std::string_view property, float value) {
    if (property != "_Alpha")
        return false;
    SetAlpha(value);
    return true;
}

float Decal::VisibleAlpha() const {
    float fade = 1;
    if (_lifetime > 0) {
        // With a lifetime of 5 and a fade of 1, age 4.75 gives a fade of 0.25.
        const float left = _lifetime - age_;
        if (left <= 0)
            fade = 0;
        else if (_fadeTime > 0 && left < _fadeTime)
            fade = left / _fadeTime;
    }
    return math::Clamp01(_alpha) * fade;
}

void Decal::Advance(float dt) {
    age_ += std::max(0.0f, dt);
    // The expired_ flag keeps later calls from requesting destruction again.
    if (_lifetime > 0 && age_ >= _lifetime && !expired_) {
        expired_ = true;
        if (SceneObject* o = Object())
            o->GetEngine().Destroy(o);
    }
}

void Decal::OnUpdate() {
    Advance(Time::DeltaTime());
}

}  // namespace engine
