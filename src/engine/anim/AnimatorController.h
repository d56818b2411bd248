#pragma once
// An animator's state machine as read from assets/animators/<name>.json: parameters, states with clip
// lengths, transitions on parameters and exit times, named events at clip times, and optional property
// curves on child objects. Read-only once loaded; every animator using it shares it.
//
// {
//   "parameters": [{"name": "Get", "type": "Trigger"}, {"name": "ObjectType", "type": "Int", "default": 0}],
//   "defaultState": "Idle",
//   "anyState": [ transition, ... ],
//   "states": [{
//     "name": "Idle", "length": 1.0, "loop": true, "speed": 1.0,
//     "events": [{"time": 0.5, "function": "FinishObjectSwing", "float": 0, "int": 0, "string": ""}],
//     "transitions": [{"to": "Take", "conditions": [{"parameter": "Get", "mode": "If"}],
//                      "hasExitTime": false, "exitTime": 1.0, "canTransitionToSelf": true}],
//     "curves": [{"path": "Hand", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1]]}]
//   }]
// }
//
// Condition modes: "If" / "IfNot" (bool or trigger), "Greater" / "Less" (int or float, against
// "threshold"), "Equals" / "NotEqual" (int). A transition fires when all its conditions hold and, with an
// exit time, once the state has played that fraction of its clip (1 = the clip's end).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Curve.h"

namespace engine::anim {

enum class ParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct ParameterDef {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct Condition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct Transition {
    int to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimationEventDef {
    float time = 0;
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

enum class CurveProperty { LocalPosition, LocalScale, LocalEulerAngles };

struct PropertyCurve {
    std::string path;  // child path from the animator's object, "" for the object itself
    CurveProperty property = CurveProperty::LocalPosition;
    int axis = 0;  // 0 x, 1 y, 2 z
    Curve curve;
};

struct StateDef {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEventDef> events;  // by time
    std::vector<Transition> transitions;    // in priority order
    std::vector<PropertyCurve> curves;
};

struct AnimatorController {
    std::string name;
    std::vector<ParameterDef> parameters;
    std::vector<StateDef> states;
    std::vector<Transition> anyState;
    int defaultState = 0;

    int FindState(std::string_view state) const;
    int FindParameter(std::string_view parameter) const;
};

struct ControllerLoad {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;  // "<file>: <JSON pointer>: <what is wrong>" when controller is null
    explicit operator bool() const { return controller != nullptr; }
};

// Parses a controller from JSON text; `source` names it in errors.
ControllerLoad ParseAnimatorController(std::string_view text, std::string_view source);
ControllerLoad LoadAnimatorControllerFile(const std::filesystem::path& file);

// Controllers by name ("Titan", "Titan.json" or "animators/Titan.json" all name
// <assets>/animators/Titan.json), loaded once and shared. The assets folder is $TITAN_ASSETS_DIR, else
// $TITAN_SOURCE_DIR/assets, else ./assets, unless set.
class AnimatorLibrary {
public:
    static AnimatorLibrary& Global();

    void SetAssetsRoot(std::filesystem::path root);
    std::filesystem::path AssetsRoot() const;
    std::filesystem::path PathOf(std::string_view name) const;

    // The controller, loading it on first use. Failures are remembered too (and logged once).
    ControllerLoad Get(std::string_view name);
    // Puts a controller under a name without a file (tests, generated machines). Replaces a cached one.
    ControllerLoad AddFromText(std::string_view name, std::string_view json);
    void Clear();

    // Every file in <assets>/animators: the errors, empty when all parse.
    std::vector<std::string> ValidateAll() const;

private:
    static std::string Key(std::string_view name);
    std::filesystem::path root_;
    std::vector<std::pair<std::string, ControllerLoad>> cache_;
};

}  // namespace engine::anim
