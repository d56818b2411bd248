#pragma once
// How an enemy throws: the animator trigger, the projectile's template and the curves of its flight.
// Stored in the enemies' shoot settings; the projectile reads the three curves.

#include <string>

#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"

namespace game {

struct EnemyShootInfo {
    float _throwTime = 2;
    std::string _throwTriggerName;
    engine::TemplateRef _objTemplate;
    engine::Curve _rotationCurve;
    engine::Curve _moveCurve;
    engine::Curve _parabolaCurve;

    void Fields(engine::FieldVisitor& f) {
        f.Field("_throwTime", _throwTime);
        f.Field("_throwTriggerName", _throwTriggerName);
        f.Field("_objTemplate", _objTemplate);
        f.Field("_rotationCurve", _rotationCurve);
        f.Field("_moveCurve", _moveCurve);
        f.Field("_parabolaCurve", _parabolaCurve);
    }
};

}  // namespace game
