/*
 * Looks up where a held object is attached by its class name, in row order, and tints the blood
 * effect when the rig starts.
 */
#include "titan/TitanHands.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "flow/LevelController.h"

namespace game {

void TitanHands::Fields(engine::FieldVisitor& f) {
    f.Field("_blood", _blood);
    f.Field("_takeRootInfos", _takeRootInfos);
    f.Field("_leftHand", _leftHand);
    f.Field("_rightHand", _rightHand);
}

engine::SceneObject* TitanHands::GetTakeObjectTransformByType(std::string_view typeName) const {
    for (const HandsRootInfo& info : _takeRootInfos) {
        // The comparison is exact, so a derived class needs its own row; when none matches, the
        // take falls back to the rig.
        if (info._typeOfInteractable == typeName)
            return info._takeTransform.Get();
    }
    return nullptr;
}

void TitanHands::OnStart() {
    engine::ParticleSystem* blood = _blood.Get();
    const LevelController* level = LevelController::Instance();
    // Without an effect or a level controller the effect keeps its own colour.
    if (blood && level)
        blood->_startColor = level->GetLocationBloodColor(level->CurrentLocationType());
}

}  // namespace game
