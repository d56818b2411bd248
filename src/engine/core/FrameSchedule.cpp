/*
 * Looks up slots by scanning two constant tables: FrameStepName reads names from kFrameSchedule,
 * and StepForPhaseOrder turns an old order number into a slot of the given phase.
 */
#include "engine/core/FrameSchedule.h"

namespace engine {

std::string_view FrameStepName(FrameStep step) {
    for (const FrameScheduleEntry& entry : kFrameSchedule) {
        // The engine's own steps hold an empty slot, which compares unequal to any step, so they
        // are passed over.
        if (entry.slot == step)
            return entry.name;
    }
    return "?";
}

FrameStep StepForPhaseOrder(FramePhase phase, int order) {
    // The order numbers each slot's work was added with before the slots had names.
    struct OldOrder {
        FrameStep step;
        int order;
    };
    static constexpr OldOrder kOldOrders[] = {
        {FrameStep::SceneStart, -1000},
        {FrameStep::Assets, -900},
        {FrameStep::Http, 0},
        {FrameStep::RemoteSettingsFile, 0},
        {FrameStep::Ui, 0},
        {FrameStep::MainThreadChannel, 100},
        {FrameStep::Physics, 0},
        {FrameStep::Navigation, 0},
        {FrameStep::Timers, 0},
        {FrameStep::Animators, 10},
        {FrameStep::Tweens, 20},
        {FrameStep::DrawScene, -100},
        {FrameStep::DrawOverlay, 0},
        {FrameStep::Present, 100},
        {FrameStep::Audio, 1000},
        {FrameStep::ReapUrlOpeners, 0},
        {FrameStep::SceneEnd, 1000},
    };
    std::optional<FrameStep> first;
    std::optional<FrameStep> found;
    for (const OldOrder& old : kOldOrders) {
        if (PhaseOf(old.step) != phase)
            continue;
        if (!first)
            first = old.step;
        // Later matches overwrite earlier ones, so the rows of one phase must stay in ascending
        // order. In Simulate, 15 gives Animators, and -5 matches nothing and gives Navigation.
        if (old.order <= order)
            found = old.step;
    }
    return found ? *found : *first;
}

}  // namespace engine
