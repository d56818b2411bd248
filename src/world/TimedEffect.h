#pragma once
// Effects the world's objects show: one made from a template at a point, played and removed after its
// lifetime (dust, leaf bursts, splashes), and one that lives on the object and is switched on and off
// (a fuse, a muzzle flash).

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

struct TimedEffect {
    // Makes the effect at `position`, plays its particles and removes it `lifetime` seconds later; null
    // without a template.
    static engine::SceneObject* Play(const engine::TemplateRef& effect, const engine::Vec3& position,
                                     double lifetime);
    // Activates an effect object that the object carries and plays its particles; harmless on null.
    static void Show(engine::SceneObject* effect);
    // Stops its particles (those alive finish their lives).
    static void Stop(engine::SceneObject* effect);
};

}  // namespace game
