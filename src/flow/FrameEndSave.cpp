#include "flow/FrameEndSave.h"

#include "engine/core/Routine.h"

namespace game {

void FrameEndSave::Request(engine::Component& host) {
    if (pending_ || !host.IsActiveAndEnabled())
        return;
    pending_ = true;
    // The routine lives no longer than its host, which owns this object.
    auto saveAtFrameEnd = [](FrameEndSave* self) -> engine::Routine {
        co_await engine::EndOfFrame();
        self->pending_ = false;
        if (self->save_)
            self->save_();
    };
    if (!host.StartRoutine(saveAtFrameEnd(this)))
        pending_ = false;
}

}  // namespace game
