/*
 * Runs animation state machines. Once a frame the per-engine system updates its enabled animators;
 * an update takes the transitions whose conditions hold, moves the state's clock, fires the events
 * it passes and finally writes the state's curves to their target objects. Parameter values set
 * from outside wait in values_ until a transition tests them. Every state entry raises epoch_,
 * which is how a running update notices that an event handler has changed the state under it. A
 * controller must be set first: setting one resets the parameters and enters its default state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/core/SceneObject.h"

namespace engine::anim {

namespace {

// Caps the state changes of one update, so a ring of states whose conditions all hold cannot loop
// forever.
constexpr int kMaxTransitionsPerStep = 16;
// Slack in seconds for comparing the clock with an exit time, so rounding neither delays an exit
// nor makes the same one a stopping point twice.
constexpr double kTimeEpsilon = 1e-9;

// The enabled animators of one engine, stepped in the simulate phase.
class AnimatorSystem {
public:
    explicit AnimatorSystem(Engine& engine) : engine_(engine) {}
    static AnimatorSystem& For(Engine& engine) {
        return engine::detail::PerEngine<AnimatorSystem>::For(engine, FrameStep::Animators);
    }
    static AnimatorSystem* Find(const Engine& engine) {
        return engine::detail::PerEngine<AnimatorSystem>::Find(engine);
    }

    // A second Add of the same animator is ignored; otherwise it would be updated twice a frame.
    void Add(Animator* a) {
        if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
            animators_.push_back(a);
    }
    void Remove(Animator* a) { std::erase(animators_, a); }

    void Step() {
        const float dt = engine_.GetTime().deltaTime;
        // Components are freed only at the end of the frame, so the snapshot's pointers stay valid; one
        // removed on the way is skipped.
        const std::vector<Animator*> snapshot = animators_;
        // Updates run event handlers, which may enable or disable animators and so change
        // animators_. One added during this loop is not in the snapshot and gets its first update
        // in the next step.
        for (Animator* a : snapshot) {
            if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
                continue;
            if (a->IsActiveAndEnabled())
                a->Update(dt);
        }
    }

private:
    Engine& engine_;
    std::vector<Animator*> animators_;
};

}  // namespace

// ---------------------------------------------------------------- set-up

void Animator::OnCreate() {
    // A controller that was set before creation is kept; loading by name again would reset its
    // parameters and state.
    if (!controller_ && !controllerName_.empty())
        SetController(controllerName_);
}

void Animator::OnEnable() {
    AnimatorSystem::For(Object()->GetEngine()).Add(this);
}

void Animator::OnDisable() {
    // Find may give null, and then there is no list to leave.
    if (AnimatorSystem* system = AnimatorSystem::Find(Object()->GetEngine()))
        system->Remove(this);
}

// Returns an empty string when the name is acceptable. An empty name counts as acceptable: the
// animator then simply has no controller.
std::string Animator::CheckControllerName(const std::string& name) {
    if (name.empty())
        return {};
    const ControllerLoad load = AnimatorLibrary::Global().Get(name);
    return load ? std::string() : "names no usable animator (" + load.error + ")";
}

bool Animator::SetController(std::string_view name) {
    controllerName_ = std::string(name);
    ControllerLoad load = AnimatorLibrary::Global().Get(name);
    if (!load) {
        const std::string where = Object() ? " on '" + Object()->Path() + "'" : "";
        log::Error("Animator" + where + " has no state machine: " + load.error);
        // Clears the previous controller, so a failed load does not leave the old state machine
        // running under the new name.
        SetController(std::shared_ptr<const AnimatorController>());
        return false;
    }
    SetController(load.controller);
    return true;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    time_ = 0;
    ++epoch_;
    if (!controller_)
        return;
    // Keeps values_ parallel to the controller's parameters: one index serves both, here and in
    // the conditions.
    for (const ParameterDef& p : controller_->parameters)
        values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
    Enter(controller_->defaultState, 0);
}

// ---------------------------------------------------------------- parameters

void Animator::Warn(const std::string& key, const std::string& text) const {
    // Each key is logged once per animator, so a bad name used every frame does not flood the log.
    // The prefixes of the keys keep a parameter and a state of the same name apart.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end())
        return;
    warned_.push_back(key);
    const std::string where = Object() ? "Animator on '" + Object()->Path() + "': " : "Animator: ";
    log::Warning(where + text);
}

// Turns a name into an index into values_, or -1 when there is no controller, no such parameter or
// a type mismatch; callers must test for that. With trigger set, a Trigger is accepted in place of
// the expected type.
int Animator::Parameter(std::string_view name, ParameterType expected, bool trigger) const {
    if (!controller_)
        return -1;
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        Warn("param:" + std::string(name), "parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    const ParameterType type = controller_->parameters[index].type;
    const bool fits = type == expected || (trigger && type == ParameterType::Trigger);
    if (!fits) {
        Warn("type:" + std::string(name), "parameter '" + std::string(name) + "' is of another type");
        return -1;
    }
    return index;
}

// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0)
        values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0)
        values_[i].b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, ParameterType::Bool); i >= 0)
        values_[i].b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, ParameterType::Int); i >= 0)
        values_[i].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, ParameterType::Float); i >= 0)
        values_[i].f = value;
}
bool Animator::GetBool(std::string_view name) const {
    // The last argument lets a pending trigger be read as a bool.
    const int i = Parameter(name, ParameterType::Bool, true);
    return i >= 0 && values_[i].b;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- state

std::string_view Animator::CurrentStateName(int layer) const {
    // Only layer 0 has states; any other layer gives an empty name.
    if (!controller_ || state_ < 0 || layer != 0)
        return {};
    return controller_->states[state_].name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    return controller_ && state_ >= 0 && layer == 0 && controller_->states[state_].name == state;
}

float Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0)
        return 0;
    const float length = controller_->states[state_].length;
    // The clock is never wrapped or clamped, so the result can pass 1: 5 s into a 2 s clip gives
    // 2.5. A state without length counts as finished.
    return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_)
        return false;
    const int index = controller_->FindState(state);
    if (index < 0) {
        Warn("state:" + std::string(state), "state '" + std::string(state) + "' does not exist");
        return false;
    }
    // The start is a fraction of the clip: 0.5 of a 2 s clip enters at 1 s, and a negative value
    // enters at 0. Playing the current state restarts it, and pending triggers are left set.
    Enter(index, std::max(0.0f, normalizedTime) * controller_->states[index].length);
    return true;
}

void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
    // Lets the next Advance include events that lie exactly at the entry time.
    justEntered_ = true;
    ++epoch_;
    curveTargets_.clear();
    const StateDef& s = controller_->states[state_];
    if (!s.curves.empty() && Object()) {
        // Paths are looked up once per entry. Each curve gets one entry, so the indices of
        // curveTargets_ and the state's curves match in ApplyCurves.
        for (const PropertyCurve& c : s.curves)
            curveTargets_.emplace_back(c.path.empty() ? Object() : Object()->FindPath(c.path));
    }
}

// All conditions must hold, so a transition without conditions holds at once.
bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const Value& v = values_[c.parameter];
        const ParameterType type = controller_->parameters[c.parameter].type;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v.b;
                break;
            case ConditionMode::IfNot:
                ok = !v.b;
                break;
            case ConditionMode::Greater:
                ok = type == ParameterType::Int ? static_cast<float>(v.i) > c.threshold : v.f > c.threshold;
                break;
            case ConditionMode::Less:
                ok = type == ParameterType::Int ? static_cast<float>(v.i) < c.threshold : v.f < c.threshold;
                break;
            case ConditionMode::Equals:
                // The threshold is rounded to the nearest integer first: 1.6 compares as 2.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case ConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Transitions from any state come before the current state's own, and within a list the first that
// holds wins, so the order in the controller is the priority.
const Transition* Animator::PickTransition() const {
    for (const Transition& t : controller_->anyState) {
        // Without this, a condition that stays true would re-enter the same state again and again
        // and hold its clock at 0.
        if (!t.canTransitionToSelf && t.to == state_)
            continue;
        if (ConditionsHold(t))
            return &t;
    }
    const StateDef& s = controller_->states[state_];
    for (const Transition& t : s.transitions) {
        // The exit time is a fraction of the length: 0.75 of a 2 s clip is 1.5 s. As the clock
        // does not wrap, a looping state that has passed it once stays past it.
        if (t.hasExitTime && time_ + kTimeEpsilon < t.exitTime * s.length)
            continue;
        if (ConditionsHold(t))
            return &t;
    }
    return nullptr;
}

void Animator::Take(const Transition& t) {
    // Only the triggers this transition tested are used up; others stay pending for later
    // transitions, and bools keep their value.
    for (const Condition& c : t.conditions) {
        if (controller_->parameters[c.parameter].type == ParameterType::Trigger)
            values_[c.parameter].b = false;
    }
    Enter(t.to, 0);
}

bool Animator::StillPlaying(uint64_t epoch) const {
    return epoch == epoch_ && !IsDestroyed() && IsActiveAndEnabled();
}

// Moves the clock to the given time and fires the events passed on the way. False means a handler
// changed the state or stopped this animator, so the caller must not go on as before.
bool Animator::Advance(double to) {
    const StateDef& s = controller_->states[state_];
    const double from = time_;
    const bool inclusive = justEntered_;
    // Cleared before any handler runs, because a handler that calls Play sets it again for the new
    // state.
    justEntered_ = false;
    // Set before the events fire, so that it cannot overwrite the clock of a state a handler
    // enters.
    time_ = to;
    if (s.events.empty() || !Object())
        return true;

    const uint64_t epoch = epoch_;
    Handle<Animator> self(this);
    auto fire = [&](const AnimationEventDef& def) {
        AnimationEvent e{def.function,       s.name,           def.time,
                         def.floatParameter, def.intParameter, def.stringParameter};
        bool handled = false;
        const auto components = Object()->Components();
        for (const auto& c : components) {
            if (c->IsDestroyed() || !c->IsActiveAndEnabled())
                continue;
            if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c.get()))
                handled = receiver->OnAnimationEvent(e) || handled;
            if (!self || !Object())
                return false;
        }
        if (!handled)
            Warn("event:" + def.function,
                 "animation event '" + def.function + "' of state '" + s.name + "' has no receiver");
        return StillPlaying(epoch);
    };
    auto due = [&](double at) {
        // The start is excluded and the end included, so an event on the border of two steps fires
        // once. Going from 1.0 to 1.5, an event at 1.5 fires now and not in the next step; one at
        // 1.0 fires only just after entry.
        return (at > from || (inclusive && at >= from)) && at <= to;
    };

    const double length = s.length;
    if (length <= 0) {
        // Without a length there is no time to pass, so all events fire on the first advance after
        // entry, whatever their times.
        if (inclusive) {
            for (const AnimationEventDef& def : s.events) {
                if (!fire(def))
                    return false;
            }
        }
        return true;
    }
    if (!s.loop) {
        for (const AnimationEventDef& def : s.events) {
            if (due(def.time) && !fire(def))
                return false;
        }
        return true;
    }
    // Repeats each event once per loop. With a 2 s clip going from 3 to 7, cycles 0 to 3 put an
    // event of time 1 at 1, 3, 5 and 7, and due lets 5 and 7 through. The extra earlier cycle
    // covers an event at the clip's very end when play starts on a loop border.
    const auto firstCycle = static_cast<int64_t>(std::floor(from / length)) - 1;
    const auto lastCycle = static_cast<int64_t>(std::floor(to / length));
    for (int64_t cycle = std::max<int64_t>(firstCycle, 0); cycle <= lastCycle; ++cycle) {
        for (const AnimationEventDef& def : s.events) {
            const double at = static_cast<double>(cycle) * length + def.time;
            if (due(at) && !fire(def))
                return false;
        }
    }
    return true;
}

void Animator::Update(float deltaTime) {
    if (!controller_ || state_ < 0)
        return;
    // Time left to play, before the state's own speed is applied. A negative product becomes 0:
    // the clock then stands still, but transitions are still taken.
    double budget = std::max(0.0, static_cast<double>(deltaTime) * speed_);
    int hops = 0;
    for (int guard = 0; guard < 4 * kMaxTransitionsPerStep + 4; ++guard) {
        // Once the cap is reached, the remaining time still plays in the current state, without
        // further transitions.
        if (hops < kMaxTransitionsPerStep) {
            if (const Transition* t = PickTransition()) {
                Take(*t);
                ++hops;
                continue;
            }
        }
        const StateDef& s = controller_->states[state_];
        if (budget <= 0 || s.speed <= 0)
            break;
        const double rate = s.speed;
        // The budget is scaled into the state's time: 0.5 s left at state speed 2 moves the clock
        // from 1 to 2.
        const double target = time_ + budget * rate;
        // Stop at the first exit time ahead whose transition could then fire.
        double stop = target;
        for (const Transition& t : s.transitions) {
            if (!t.hasExitTime)
                continue;
            const double at = t.exitTime * s.length;
            if (at > time_ + kTimeEpsilon && at < stop && ConditionsHold(t))
                stop = at;
        }
        const double start = time_;
        const uint64_t epoch = epoch_;
        if (!Advance(stop)) {
            // The epoch was read before Advance, so a different one shows that a handler moved the
            // state machine, and only then does the loop go on. A destroyed or disabled animator
            // returns without writing its curves.
            if (IsDestroyed() || !IsActiveAndEnabled() || epoch == epoch_)
                return;
            budget = 0;  // a handler jumped to another state: that state starts from there next step
            continue;
        }
        // Time not used up to the stop goes to the next state: from 1 to 1.4 at rate 2 uses 0.2 of
        // a budget of 0.5 and leaves 0.3. At the target it is set to exactly 0, so rounding leaves
        // no sliver.
        budget = stop >= target ? 0 : budget - (stop - start) / rate;
    }
    // Written once, for the state the update ends in; states merely passed through leave no values
    // behind.
    ApplyCurves();
}

void Animator::ApplyCurves() {
    if (!controller_ || state_ < 0)
        return;
    const StateDef& s = controller_->states[state_];
    if (s.curves.empty())
        return;
    double t = time_;
    // A looping clip wraps and any other holds its end: at 5 s, a 2 s clip is read at 1 s or at 2
    // s.
    if (s.length > 0)
        t = s.loop ? std::fmod(time_, static_cast<double>(s.length))
                   : std::min(time_, static_cast<double>(s.length));
    // The second bound matters when the state was entered without an object, as no targets were
    // looked up then.
    for (size_t i = 0; i < s.curves.size() && i < curveTargets_.size(); ++i) {
        SceneObject* target = curveTargets_[i].Get();
        if (!target)
            continue;
        const PropertyCurve& c = s.curves[i];
        const float value = c.curve.Evaluate(static_cast<float>(t));
        switch (c.property) {
            case CurveProperty::LocalPosition: {
                Vec3 p = target->LocalPosition();
                // Only the curve's axis is replaced, so curves for the other axes of the same
                // object add up instead of undoing each other.
                p[c.axis] = value;
                target->SetLocalPosition(p);
                break;
            }
            case CurveProperty::LocalScale: {
                Vec3 p = target->LocalScale();
                p[c.axis] = value;
                target->SetLocalScale(p);
                break;
            }
            case CurveProperty::LocalEulerAngles: {
                Vec3 p = target->LocalEulerAngles();
                p[c.axis] = value;
                target->SetLocalEulerAngles(p);
                break;
            }
        }
    }
}

}  // namespace engine::anim
