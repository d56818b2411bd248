#pragma once
// The frame's schedule in one place. FrameStep names every slot a facility plugs its per-frame work into
// (Engine::Schedule); kFrameSchedule is the whole frame in the order it runs, the engine's own steps
// included, and the frame-order test holds Engine::Frame() to it.
//
// Work in one slot runs in the order it was added. The slots of one phase run together between two of
// the engine's own steps; work added while its phase runs first runs the next time the phase runs.

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The five runs of slots in a frame (see kFrameSchedule for where each lies).
enum class FramePhase { Input, Physics, Simulate, Render, Cleanup };

enum class FrameStep {
    // Input phase: after time advances, before pending OnStart.
    SceneStart,          // scene manager: a scene loaded for this frame is activated, so it starts this frame
    Assets,              // asset catalogue: loaded entries answer before the input that may show them
    Http,                // HTTP transfers deliver their completions
    RemoteSettingsFile,  // remote settings read from a file arrive on the frame they are due
    Ui,                  // UI hit-testing and pointer events
    MainThreadChannel,   // answers posted from other threads and by the SDK stand-ins
    // Physics phase: each fixed step, after OnFixedUpdate.
    Physics,  // the physics world steps, then delivers the step's contacts
    // Simulate phase: after OnUpdate and the frame's routines.
    Navigation,  // nav agents move
    Timers,      // reactive timers fire
    Animators,   // animators advance; animation events fire
    Tweens,      // tweens advance
    // Render phase: after OnLateUpdate.
    DrawScene,    // the window draws the 3D picture and opens the ImGui frame
    DrawOverlay,  // work that draws with ImGui
    Present,      // overlay painters and the debug console draw; the frame is presented
    Audio,        // the audio system updates its voices, after everything that moved the camera
    // Cleanup phase: after deferred destruction, before pending scene unloads.
    ReapUrlOpeners,  // finished URL-opener processes are collected
    SceneEnd,        // scene manager: reads and builds scenes requested this frame
};

inline constexpr int kFrameStepCount = static_cast<int>(FrameStep::SceneEnd) + 1;

struct FrameScheduleEntry {
    std::string_view name;
    std::optional<FrameStep> slot;  // empty for the engine's own steps
};

// The whole frame. "(each fixed step)" entries run 0..n times, once per fixed step of the frame.
inline constexpr std::array kFrameSchedule = {
    FrameScheduleEntry{"advance time", {}},
    FrameScheduleEntry{"SceneStart", FrameStep::SceneStart},
    FrameScheduleEntry{"Assets", FrameStep::Assets},
    FrameScheduleEntry{"Http", FrameStep::Http},
    FrameScheduleEntry{"RemoteSettingsFile", FrameStep::RemoteSettingsFile},
    FrameScheduleEntry{"Ui", FrameStep::Ui},
    FrameScheduleEntry{"MainThreadChannel", FrameStep::MainThreadChannel},
    FrameScheduleEntry{"OnStart", {}},
    FrameScheduleEntry{"OnFixedUpdate (each fixed step)", {}},
    FrameScheduleEntry{"Physics (each fixed step)", FrameStep::Physics},
    FrameScheduleEntry{"OnUpdate", {}},
    FrameScheduleEntry{"routines waiting on a frame, seconds or a condition", {}},
    FrameScheduleEntry{"Navigation", FrameStep::Navigation},
    FrameScheduleEntry{"Timers", FrameStep::Timers},
    FrameScheduleEntry{"Animators", FrameStep::Animators},
    FrameScheduleEntry{"Tweens", FrameStep::Tweens},
    FrameScheduleEntry{"OnLateUpdate", {}},
    FrameScheduleEntry{"DrawScene", FrameStep::DrawScene},
    FrameScheduleEntry{"DrawOverlay", FrameStep::DrawOverlay},
    FrameScheduleEntry{"Present", FrameStep::Present},
    FrameScheduleEntry{"Audio", FrameStep::Audio},
    FrameScheduleEntry{"routines waiting for the end of the frame", {}},
    FrameScheduleEntry{"deferred destruction", {}},
    FrameScheduleEntry{"ReapUrlOpeners", FrameStep::ReapUrlOpeners},
    FrameScheduleEntry{"SceneEnd", FrameStep::SceneEnd},
    FrameScheduleEntry{"pending scene unloads", {}},
};

constexpr FramePhase PhaseOf(FrameStep step) {
    if (step <= FrameStep::MainThreadChannel)
        return FramePhase::Input;
    if (step == FrameStep::Physics)
        return FramePhase::Physics;
    if (step <= FrameStep::Tweens)
        return FramePhase::Simulate;
    if (step <= FrameStep::Audio)
        return FramePhase::Render;
    return FramePhase::Cleanup;
}

std::string_view FrameStepName(FrameStep step);

// The slot that work added with the old numbered AddPhase(phase, work, order) lands in: the last slot of
// that phase whose old order was at most `order` (the phase's first slot below them all), which keeps the
// order that work ran in before the schedule had names.
FrameStep StepForPhaseOrder(FramePhase phase, int order);

}  // namespace engine
