#pragma once
// One ground-crack decal. Its projector (the decal) gets its own material values when it is created, so
// each crack fades on its own.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Decal;
}

namespace game {

class GroundBreakProjector : public engine::Behaviour {
    TITAN_CLASS(GroundBreakProjector)
public:
    void SetAlpha(float alpha);
    void SetProjectorHeight(float height);
    // The decal is drawn where it lies: put it on the ground below the projector.
    void LayOnGround();
    engine::Decal* Projector() const { return _projector.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Handle<engine::Decal> _projector;
};

}  // namespace game
