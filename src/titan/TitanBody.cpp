/*
 * Looks up its animator at start and begins the sway at once; calls before that do nothing.
 */
#include "titan/TitanBody.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace game {

void TitanBody::OnStart() {
    _animator.Reset(GetComponent<engine::anim::Animator>());
    StartIdleShake();
}

void TitanBody::StartIdleShake() {
    if (engine::anim::Animator* animator = _animator.Get()) {
        // Enabled before the trigger is set, since StopIdleShake leaves the animator off.
        animator->SetEnabled(true);
        animator->SetTrigger(IDLE_SHAKE_TRIGGER);
    }
}

void TitanBody::StopIdleShake() {
    if (engine::anim::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
}

}  // namespace game
