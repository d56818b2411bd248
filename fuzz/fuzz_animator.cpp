// An animator state machine file; a parsed one also drives an Animator for a few frames.

#include "FuzzSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& engine = fuzz::SharedEngine();
    const engine::anim::ControllerLoad load =
        engine::anim::ParseAnimatorController(fuzz::Text(data, size), "fuzz");
    // A refused file ends here, before anything is created in the shared engine.
    if (!load)
        return 0;
    engine::Scene& scene = engine.CreateScene("fuzz");
    engine::SceneObject* object = engine.CreateObject("Animated", nullptr, &scene);
    auto* animator = object->AddComponent<engine::anim::Animator>();
    animator->SetController(load.controller);
    // Sets each parameter in all four ways, whatever its declared kind, so the setters also meet
    // parameters of another kind.
    for (const auto& p : load.controller->parameters) {
        animator->SetTrigger(p.name);
        animator->SetBool(p.name, true);
        animator->SetInteger(p.name, 1);
        animator->SetFloat(p.name, 0.5f);
    }
    engine.Frame();
    engine.Frame();
    // The engine is shared between inputs, so the scene is unloaded, and one more frame lets it
    // go.
    engine.UnloadScene(scene);
    engine.Frame();
    return 0;
}
