#pragma once
// The sea around a sand level's island: a visible surface on the object and a trigger volume below it.
// Whatever falls in while physics drives it raises a splash where it went in and sinks slowly; the kill
// height of the object model (or a human's own lost test) then removes it, so nothing falls for ever. Bodies
// the game moves by hand (swimming sharks, held objects) pass undisturbed.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Water : public engine::Behaviour {
    TITAN_CLASS(Water)
public:
    static constexpr double SPLASH_LIFETIME = 2.0;
    static constexpr double SETTLE_SECONDS = 0.1;

    void Fields(engine::FieldVisitor& f) override;
    // The height of the surface: the water object's own.
    float SurfaceHeight() const;
    float SinkDrag() const { return _sinkDrag; }
    int Splashes() const { return _splashes; }

protected:
    void OnTriggerContact(engine::Collider& other) override;

private:
    engine::Routine CheckFallenIn(engine::Handle<engine::Rigidbody> body);

    engine::TemplateRef _splashTemplate;
    float _sinkDrag = 3;
    int _splashes = 0;
};

}  // namespace game
