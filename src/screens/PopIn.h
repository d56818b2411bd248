#pragma once
// A card that appears by growing from 0.8 to its full size with a slight overshoot, each time it is shown.

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class PopIn : public engine::Behaviour {
    TITAN_CLASS(PopIn)
public:
    static constexpr float FROM_SCALE = 0.8f;
    void Fields(engine::FieldVisitor& f) override { f.Field("_seconds", _seconds); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _seconds = 0.25f;
    engine::anim::Tween _tween;
};

}  // namespace game
