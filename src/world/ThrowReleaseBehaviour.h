#pragma once
// The throw of a held object that needs nothing of its own: the object model's release (a push toward
// the tapped point and a spin). Each kind names its own class and action:
//
//   class TNTThrowingBehaviour final : public ThrowReleaseBehaviour<TNT, TitanActionType::TNTThrow> {
//       TITAN_CLASS(TNTThrowingBehaviour)
//   };

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "vocabulary/GameInterfaces.h"

namespace game {

template <typename Parent, TitanActionType Action>
class ThrowReleaseBehaviour : public engine::Behaviour, public TitanActionFlags, public IThrowable {
public:
    ThrowReleaseBehaviour() { _isActionAvailable = false; }
    TitanActionType GetAction() const override { return Action; }
    void Throw(const engine::Vec3& directionVector) override {
        if (Parent* parent = _parent.Get())
            parent->ReleaseThrown(directionVector);
    }

protected:
    void OnCreate() override { _parent.Reset(this->template GetComponent<Parent>()); }
    void OnDestroy() override { _parent.Reset(); }

private:
    engine::Handle<Parent> _parent;
};

}  // namespace game
