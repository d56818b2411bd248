/*
 * Compares an animation event's function name with one fixed string; on a match it raises
 * OnObjectSwingFinished and reports the event handled.
 */
#include "titan/AnimationEventReciever.h"

namespace game {

void AnimationEventReciever::FinishObjectSwing() {
    if (OnObjectSwingFinished.HasListeners())
        OnObjectSwingFinished.Raise();
}

bool AnimationEventReciever::OnAnimationEvent(const engine::anim::AnimationEvent& event) {
    if (event.function != "FinishObjectSwing")
        return false;
    FinishObjectSwing();
    return true;
}

}  // namespace game
