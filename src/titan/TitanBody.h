#pragma once
// The idle sway of the first-person rig: its own animator, switched on with the IdleShake trigger and
// switched off to hold the rig still.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::anim {
class Animator;
}

namespace game {

class TitanBody : public engine::Behaviour {
    TITAN_CLASS(TitanBody)
public:
    static constexpr const char* IDLE_SHAKE_TRIGGER = "IdleShake";

    void StartIdleShake();
    void StopIdleShake();
    engine::anim::Animator* Animator() const { return _animator.Get(); }

protected:
    void OnStart() override;

private:
    engine::Handle<engine::anim::Animator> _animator;
};

}  // namespace game
