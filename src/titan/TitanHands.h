#pragma once
// The Titan's hands rig: where each class of held object sits, and the hands' blood effect (coloured
// for the location when the rig starts).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

struct HandsRootInfo {
    std::string _typeOfInteractable;
    engine::Handle<engine::SceneObject> _takeTransform;

    void Fields(engine::FieldVisitor& f) {
        f.Field("_typeOfInteractable", _typeOfInteractable);
        f.Field("_takeTransform", _takeTransform);
    }
};

class TitanHands : public engine::Behaviour {
    TITAN_CLASS(TitanHands)
public:
    void Fields(engine::FieldVisitor& f) override;

    // The attachment point of the first row naming exactly that class, or null.
    engine::SceneObject* GetTakeObjectTransformByType(std::string_view typeName) const;
    engine::ParticleSystem* Blood() const { return _blood.Get(); }
    std::vector<HandsRootInfo>& TakeRootInfos() { return _takeRootInfos; }

protected:
    void OnStart() override;

private:
    engine::Handle<engine::ParticleSystem> _blood;
    std::vector<HandsRootInfo> _takeRootInfos;
    engine::Handle<engine::SceneObject> _leftHand;
    engine::Handle<engine::SceneObject> _rightHand;
};

}  // namespace game
