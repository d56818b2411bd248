#pragma once
// Relays the "FinishObjectSwing" animation event of the animator beside it to whoever listens.

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class AnimationEventReciever : public engine::Behaviour, public engine::anim::IAnimationEventReceiver {
    TITAN_CLASS(AnimationEventReciever)
public:
    engine::Event<> OnObjectSwingFinished;

    void FinishObjectSwing();
    bool OnAnimationEvent(const engine::anim::AnimationEvent& event) override;
};

}  // namespace game
