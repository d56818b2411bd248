#pragma once
// The animator component: plays a state machine (AnimatorController.h) on its object. The engine steps
// every enabled animator on an active object in the simulate phase, with game time times `speed`; a
// disabled animator keeps its state and parameters and does not advance. Animation events fire during
// that step.
//
// One step: transitions that can fire are taken first (from any state, then the current state's, in
// order; triggers they test are used up), then the state's clip time advances; an exit time reached on
// the way takes its transition at that moment and the rest of the step plays in the next state. A
// transition waiting only on parameters fires at the next step whatever the speed (so speed 0 still
// follows triggers). A looping state keeps counting past its clip length; events fire once per loop.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

namespace engine::anim {

class Animator : public Behaviour {
    TITAN_CLASS(Animator)
public:
    void Fields(FieldVisitor& f) override {
        f.Field("controller", controllerName_);
        f.Rule("controller", FieldRule::Text(&CheckControllerName));
        f.Field("speed", speed_);
        f.Rule("speed", FieldRule::AtLeast(0));
    }
    // Empty when `name` is empty or names a usable file of assets/animators, else why not.
    static std::string CheckControllerName(const std::string& name);

    // Loads <assets>/animators/<name>.json (through the shared library); false, with the error logged,
    // when it cannot be used. The machine starts in its default state.
    bool SetController(std::string_view name);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    const std::string& ControllerName() const { return controllerName_; }

    // Parameters. An unknown name or a type that does not match is reported once and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // The current state's name ("" without a machine). Only layer 0 exists.
    std::string_view CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    // Seconds of clip played in the current state (past the length for loops) and that as a fraction of
    // the length.
    float StateTime() const { return static_cast<float>(time_); }
    float NormalizedTime() const;

    // Jumps to a state now, at a fraction of its clip; false when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0);
    // Advances by `deltaTime` seconds of game time (before `speed`); the engine calls this every frame.
    void Update(float deltaTime);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    int Parameter(std::string_view name, ParameterType expected, bool trigger = false) const;
    void Warn(const std::string& key, const std::string& text) const;
    bool ConditionsHold(const Transition& t) const;
    const Transition* PickTransition() const;
    void Take(const Transition& t);
    void Enter(int state, double time);
    // Plays the clip from time_ to `to`, firing events. False when an event handler changed the state,
    // disabled or destroyed the animator.
    bool Advance(double to);
    void ApplyCurves();
    bool StillPlaying(uint64_t epoch) const;

    std::string controllerName_;
    float speed_ = 1;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0;
    bool justEntered_ = false;
    uint64_t epoch_ = 0;
    std::vector<Handle<SceneObject>> curveTargets_;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine::anim
