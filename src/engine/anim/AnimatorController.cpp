/*
 * Turns JSON text into a state machine of states, parameters, transitions, events and curves, and
 * keeps the results in a cache by file name. Loading goes from the library to the file reader to
 * the parser, which walks the document through a small checking reader and fills one controller
 * object. Names in the text become indices into the controller's vectors, so parameters and state
 * names must be in place before transitions are read. The first fault ends the parse, and its
 * message travels back in the load result in place of a controller.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine::anim {

using nlohmann::json;

// Linear search with an exact, case-sensitive match. The parser refuses empty and repeated state
// names, so for a parsed controller an empty name gives -1 and a match is the only one.
// Transitions store the returned index, so reordering the states afterwards would send them to the
// wrong place.
int AnimatorController::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state)
            return static_cast<int>(i);
    }
    return -1;
}

// Works as FindState does, and conditions keep the index in the same way: the order of the
// parameters must stay fixed once conditions refer to it.
int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Reads one document, stopping at the first fault with its JSON pointer.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Keeps only the first message, so a later failure while unwinding cannot hide the cause. It
    // returns false to let callers write "return Fail(...)". With source door.json, pointer
    // /states/2/name and text "a state needs a name", the result is "door.json: /states/2/name: a
    // state needs a name". The separators keep the message from being empty, which Failed() relies
    // on.
    bool Fail(const std::string& pointer, const std::string& what) {
        if (error_.empty())
            error_ = source_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what;
        return false;
    }

    // Refuses anything but an object, then any key outside the list, so a misspelt optional field
    // is an error instead of a silent default. It does not check that keys are present; the field
    // readers do that.
    bool Keys(const json& j, const std::string& at, std::initializer_list<std::string_view> allowed) {
        if (!j.is_object())
            return Fail(at, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
                std::string list;
                for (auto a : allowed)
                    list += (list.empty() ? "" : ", ") + std::string(a);
                return Fail(at + "/" + it.key(), "unknown key (expected one of: " + list + ")");
            }
        }
        return true;
    }

    // A required text only has to exist: "" passes here, so callers that need a real name test for
    // empty themselves.
    bool String(const json& j, const std::string& at, std::string& out, bool required) {
        if (!j.contains(Last(at)))
            return required ? Fail(at, "missing text") : true;
        const json& v = j.at(Last(at));
        if (!v.is_string())
            return Fail(at, "expected text");
        out = v.get<std::string>();
        return true;
    }
    bool Number(const json& j, const std::string& at, float& out, bool required) {
        if (!j.contains(Last(at)))
            return required ? Fail(at, "missing number") : true;
        const json& v = j.at(Last(at));
        // Whole numbers pass as well, so 1 and 1.0 both work for a float field.
        if (!v.is_number())
            return Fail(at, "expected a number");
        out = v.get<float>();
        return true;
    }
    bool Integer(const json& j, const std::string& at, int& out) {
        if (!j.contains(Last(at)))
            return true;
        const json& v = j.at(Last(at));
        // The test looks at how the number is written: 3 passes, while 3.0 is stored as floating
        // point and is refused.
        if (!v.is_number_integer())
            return Fail(at, "expected a whole number");
        out = v.get<int>();
        return true;
    }
    bool Bool(const json& j, const std::string& at, bool& out) {
        if (!j.contains(Last(at)))
            return true;
        const json& v = j.at(Last(at));
        if (!v.is_boolean())
            return Fail(at, "expected true or false");
        out = v.get<bool>();
        return true;
    }
    // The array at `at`, or null (with an error when present but not an array).
    const json* Array(const json& j, const std::string& at) {
        // Null comes back both for an absent list and for a wrong type, so each caller checks
        // Failed() afterwards to tell the two apart.
        if (!j.contains(Last(at)))
            return nullptr;
        const json& v = j.at(Last(at));
        if (!v.is_array()) {
            Fail(at, "expected a list");
            return nullptr;
        }
        return &v;
    }

private:
    // "/states/2/name" gives "name". Without a slash, rfind returns npos, and adding 1 wraps to 0,
    // so the whole text is the key.
    static std::string Last(const std::string& pointer) { return pointer.substr(pointer.rfind('/') + 1); }
    std::string source_;
    std::string error_;
};

// Matching is case-sensitive, and `out` is written only on a match, so the caller must test the
// result before using it.
bool ParseParameterType(std::string_view text, ParameterType& out) {
    static constexpr std::pair<std::string_view, ParameterType> kTypes[] = {
        {"Float", ParameterType::Float},
        {"Int", ParameterType::Int},
        {"Bool", ParameterType::Bool},
        {"Trigger", ParameterType::Trigger}};
    for (const auto& [name, type] : kTypes) {
        if (name == text) {
            out = type;
            return true;
        }
    }
    return false;
}

bool ParseMode(std::string_view text, ConditionMode& out) {
    static constexpr std::pair<std::string_view, ConditionMode> kModes[] = {
        {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
        {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
        {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};
    for (const auto& [name, mode] : kModes) {
        if (name == text) {
            out = mode;
            return true;
        }
    }
    return false;
}

// Decides which tests make sense for a parameter type. Triggers are tested like booleans, and
// ordering works on both number types, but Equals and NotEqual take Int only: Equals on a Float
// parameter makes the load fail.
bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::If:
        case ConditionMode::IfNot:
            return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == ParameterType::Int || type == ParameterType::Float;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return type == ParameterType::Int;
    }
    return false;
}

// Splits "localScale.y" into the property and axis 1, with x, y and z giving 0, 1 and 2. `axis` is
// already set when an unknown base name makes the call fail, so the outputs count only on true.
bool ParseProperty(std::string_view text, CurveProperty& property, int& axis) {
    const size_t dot = text.rfind('.');
    // Exactly one character must follow the last dot. This also turns away empty text and a lone
    // ".", so back() below has something to read.
    if (dot == std::string_view::npos || dot + 2 != text.size())
        return false;
    const std::string_view base = text.substr(0, dot);
    const char a = text.back();
    if (a < 'x' || a > 'z')
        return false;
    axis = a - 'x';
    if (base == "localPosition")
        property = CurveProperty::LocalPosition;
    else if (base == "localScale")
        property = CurveProperty::LocalScale;
    else if (base == "localEulerAngles")
        property = CurveProperty::LocalEulerAngles;
    else
        return false;
    return true;
}

// Fills the controller in place and holds only references, so both the reader and the controller
// must outlive it. A false from any step means the reader has the message and the controller is
// partly filled and must be dropped.
class ControllerParser {
public:
    ControllerParser(Reader& r, AnimatorController& c) : r_(r), c_(c) {}

    bool Parse(const json& root) {
        if (!r_.Keys(root, "", {"parameters", "defaultState", "anyState", "states"}))
            return false;
        // Parameters come first because conditions, in states and in anyState alike, are resolved
        // against the finished parameter list.
        if (const json* params = r_.Array(root, "/parameters")) {
            for (size_t i = 0; i < params->size(); ++i) {
                if (!Parameter((*params)[i], "/parameters/" + std::to_string(i)))
                    return false;
            }
        }
        if (r_.Failed())
            return false;
        const json* states = r_.Array(root, "/states");
        if (r_.Failed())
            return false;
        if (!states || states->empty())
            return r_.Fail("/states", "a state machine needs at least one state");
        // Names first, so transitions may point forward.
        for (size_t i = 0; i < states->size(); ++i) {
            const std::string at = "/states/" + std::to_string(i);
            const json& s = (*states)[i];
            if (!s.is_object())
                return r_.Fail(at, "expected an object");
            StateDef def;
            if (!r_.String(s, at + "/name", def.name, true))
                return false;
            if (def.name.empty())
                return r_.Fail(at + "/name", "a state needs a name");
            if (c_.FindState(def.name) >= 0)
                return r_.Fail(at + "/name", "a second state named '" + def.name + "'");
            c_.states.push_back(std::move(def));
        }
        // The second pass fills in the states that the first one created. It passes a reference
        // into c_.states, so nothing called from here may add a state: growth could move the
        // vector and leave that reference dangling.
        for (size_t i = 0; i < states->size(); ++i) {
            if (!State((*states)[i], "/states/" + std::to_string(i), c_.states[i]))
                return false;
        }
        if (const json* any = r_.Array(root, "/anyState")) {
            for (size_t i = 0; i < any->size(); ++i) {
                Transition t;
                if (!TransitionDef((*any)[i], "/anyState/" + std::to_string(i), t, true))
                    return false;
                c_.anyState.push_back(std::move(t));
            }
        }
        if (r_.Failed())
            return false;
        // Without a defaultState, or with an empty one, the controller keeps the value it was
        // created with. A name that matches no state is an error, not a fallback.
        std::string initial;
        if (!r_.String(root, "/defaultState", initial, false))
            return false;
        if (!initial.empty()) {
            c_.defaultState = c_.FindState(initial);
            if (c_.defaultState < 0)
                return r_.Fail("/defaultState", "no state named '" + initial + "'");
        }
        return true;
    }

private:
    bool Parameter(const json& j, const std::string& at) {
        if (!r_.Keys(j, at, {"name", "type", "default"}))
            return false;
        ParameterDef p;
        std::string type;
        if (!r_.String(j, at + "/name", p.name, true) || !r_.String(j, at + "/type", type, true))
            return false;
        if (p.name.empty())
            return r_.Fail(at + "/name", "a parameter needs a name");
        if (c_.FindParameter(p.name) >= 0)
            return r_.Fail(at + "/name", "a second parameter named '" + p.name + "'");
        if (!ParseParameterType(type, p.type))
            return r_.Fail(at + "/type",
                           "unknown type '" + type + "' (expected Float, Int, Bool or Trigger)");
        // The type decides how "default" is read: a Float takes any number, an Int only a whole
        // one, Bool and Trigger only true or false. Just the matching default member is set.
        switch (p.type) {
            case ParameterType::Float:
                if (!r_.Number(j, at + "/default", p.defaultFloat, false))
                    return false;
                break;
            case ParameterType::Int:
                if (!r_.Integer(j, at + "/default", p.defaultInt))
                    return false;
                break;
            case ParameterType::Bool:
            case ParameterType::Trigger:
                if (!r_.Bool(j, at + "/default", p.defaultBool))
                    return false;
                break;
        }
        c_.parameters.push_back(std::move(p));
        return true;
    }

    bool State(const json& j, const std::string& at, StateDef& s) {
        if (!r_.Keys(j, at, {"name", "length", "loop", "speed", "events", "transitions", "curves"}))
            return false;
        // The length must be read before the events, since their times are checked against it. The
        // order of keys in the JSON text does not matter.
        if (!r_.Number(j, at + "/length", s.length, false) || !r_.Bool(j, at + "/loop", s.loop) ||
            !r_.Number(j, at + "/speed", s.speed, false))
            return false;
        if (s.length < 0)
            return r_.Fail(at + "/length", "a clip length cannot be negative");
        if (s.speed < 0)
            return r_.Fail(at + "/speed", "a state speed cannot be negative");
        if (const json* events = r_.Array(j, at + "/events")) {
            for (size_t i = 0; i < events->size(); ++i) {
                const std::string e = at + "/events/" + std::to_string(i);
                const json& ev = (*events)[i];
                if (!r_.Keys(ev, e, {"time", "function", "float", "int", "string"}))
                    return false;
                AnimationEventDef def;
                if (!r_.Number(ev, e + "/time", def.time, true) ||
                    !r_.String(ev, e + "/function", def.function, true) ||
                    !r_.Number(ev, e + "/float", def.floatParameter, false) ||
                    !r_.Integer(ev, e + "/int", def.intParameter) ||
                    !r_.String(ev, e + "/string", def.stringParameter, false))
                    return false;
                if (def.function.empty())
                    return r_.Fail(e + "/function", "an event needs a function name");
                // Both ends are allowed: with a length of 2, events at 0 and 2 pass and one at 2.5
                // fails.
                if (def.time < 0 || def.time > s.length)
                    return r_.Fail(e + "/time", "outside the clip (0.." + std::to_string(s.length) + ")");
                s.events.push_back(std::move(def));
            }
            // Events end up in time order whatever their order in the text, and the stable sort
            // keeps events with equal times in the order written. Sorting after the loop lets
            // error pointers use the indices of the source list.
            std::stable_sort(
                s.events.begin(), s.events.end(),
                [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
        }
        if (r_.Failed())
            return false;
        if (const json* transitions = r_.Array(j, at + "/transitions")) {
            for (size_t i = 0; i < transitions->size(); ++i) {
                Transition t;
                if (!TransitionDef((*transitions)[i], at + "/transitions/" + std::to_string(i), t, false))
                    return false;
                s.transitions.push_back(std::move(t));
            }
        }
        if (r_.Failed())
            return false;
        if (const json* curves = r_.Array(j, at + "/curves")) {
            for (size_t i = 0; i < curves->size(); ++i) {
                if (!CurveDef((*curves)[i], at + "/curves/" + std::to_string(i), s))
                    return false;
            }
        }
        return !r_.Failed();
    }

    // Shared by state and any-state transitions. canTransitionToSelf is a known key only for the
    // latter, so in a state's own list Keys refuses it and the read below leaves the default.
    bool TransitionDef(const json& j, const std::string& at, Transition& t, bool anyState) {
        if (anyState) {
            if (!r_.Keys(j, at, {"to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"}))
                return false;
        } else if (!r_.Keys(j, at, {"to", "conditions", "hasExitTime", "exitTime"})) {
            return false;
        }
        std::string to;
        if (!r_.String(j, at + "/to", to, true))
            return false;
        // All state names are already registered, so the target may be a later state or the state
        // itself. An empty target finds nothing and fails here.
        t.to = c_.FindState(to);
        if (t.to < 0)
            return r_.Fail(at + "/to", "no state named '" + to + "'");
        if (!r_.Bool(j, at + "/hasExitTime", t.hasExitTime) ||
            !r_.Number(j, at + "/exitTime", t.exitTime, false) ||
            !r_.Bool(j, at + "/canTransitionToSelf", t.canTransitionToSelf))
            return false;
        // There is no upper limit, so an exit time of 2.5 is accepted. The value is checked even
        // when hasExitTime is false.
        if (t.exitTime < 0)
            return r_.Fail(at + "/exitTime", "an exit time cannot be negative");
        if (anyState && t.hasExitTime)
            return r_.Fail(at + "/hasExitTime", "a transition from any state cannot wait for an exit time");
        if (const json* conditions = r_.Array(j, at + "/conditions")) {
            for (size_t i = 0; i < conditions->size(); ++i) {
                const std::string c = at + "/conditions/" + std::to_string(i);
                const json& cj = (*conditions)[i];
                if (!r_.Keys(cj, c, {"parameter", "mode", "threshold"}))
                    return false;
                std::string parameter, mode;
                Condition cond;
                if (!r_.String(cj, c + "/parameter", parameter, true) ||
                    !r_.String(cj, c + "/mode", mode, true) ||
                    !r_.Number(cj, c + "/threshold", cond.threshold, false))
                    return false;
                // The index must be checked before ModeFits uses it to look up the parameter's
                // type; -1 would read outside the vector.
                cond.parameter = c_.FindParameter(parameter);
                if (cond.parameter < 0)
                    return r_.Fail(c + "/parameter", "no parameter named '" + parameter + "'");
                if (!ParseMode(mode, cond.mode))
                    return r_.Fail(c + "/mode",
                                   "unknown mode '" + mode +
                                       "' (expected If, IfNot, Greater, Less, Equals or NotEqual)");
                if (!ModeFits(cond.mode, c_.parameters[cond.parameter].type))
                    return r_.Fail(c + "/mode",
                                   "mode '" + mode + "' does not apply to parameter '" + parameter + "'");
                t.conditions.push_back(cond);
            }
        }
        if (r_.Failed())
            return false;
        // Either one is enough: an exit time with no conditions is valid, and so are conditions
        // alone. With neither, the transition would have nothing to wait for.
        if (t.conditions.empty() && !t.hasExitTime)
            return r_.Fail(at, "a transition needs a condition or an exit time");
        return true;
    }

    // The path is optional and keeps its default when absent. Key times are not compared with the
    // clip length, so a curve may have keys beyond it.
    bool CurveDef(const json& j, const std::string& at, StateDef& s) {
        if (!r_.Keys(j, at, {"path", "property", "keys"}))
            return false;
        PropertyCurve pc;
        std::string property;
        if (!r_.String(j, at + "/path", pc.path, false) || !r_.String(j, at + "/property", property, true))
            return false;
        if (!ParseProperty(property, pc.property, pc.axis))
            return r_.Fail(at + "/property", "unknown property '" + property +
                                                 "' (expected localPosition, localScale or localEulerAngles "
                                                 "with .x, .y or .z)");
        const json* keys = r_.Array(j, at + "/keys");
        if (r_.Failed())
            return false;
        if (!keys || keys->empty())
            return r_.Fail(at + "/keys", "a curve needs at least one key [time, value]");
        std::vector<std::pair<float, float>> points;
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            // The size test comes before the element tests, so k[0] and k[1] are read only from a
            // list of exactly two.
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                return r_.Fail(at + "/keys/" + std::to_string(i), "expected [time, value]");
            const float time = k[0].get<float>();
            // Times must rise strictly: 0, 0.5, 0.5 fails at index 2. The comparison is made after
            // conversion to float, so two times that differ only beyond float precision count as
            // equal. The first key has no lower bound.
            if (!points.empty() && time <= points.back().first)
                return r_.Fail(at + "/keys/" + std::to_string(i), "key times must increase");
            points.emplace_back(time, k[1].get<float>());
        }
        pc.curve = Curve::Linear(points);
        s.curves.push_back(std::move(pc));
        return true;
    }

    Reader& r_;
    AnimatorController& c_;
};

}  // namespace

// `source` labels the error messages and also gives the controller its name. The result holds
// either a controller or an error, and bad input is reported there instead of by a JSON exception.
ControllerLoad ParseAnimatorController(std::string_view text, std::string_view source) {
    ControllerLoad out;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {  // a syntax error, or a number too large for a double
        out.error = std::string(source) + ": not valid JSON (" + e.what() + ")";
        return out;
    }
    auto controller = std::make_shared<AnimatorController>();
    std::string name(source);
    // Only the file name without folder and extension is kept: "animators/door.json" gives "door".
    controller->name = std::filesystem::path(name).stem().string();
    Reader reader{std::string(source)};
    // The reader tests types before converting values, so ordinary mistakes return through Parse
    // with a pointer. The catch turns what the JSON library still throws into the same kind of
    // result.
    try {
        ControllerParser parser(reader, *controller);
        if (!parser.Parse(root)) {
            out.error = reader.Error();
            return out;
        }
    } catch (const json::exception& e) {
        out.error = std::string(source) + ": " + e.what();
        return out;
    }
    // Handed over only after a full parse; on the earlier returns the partly filled object is
    // destroyed with the local pointer.
    out.controller = std::move(controller);
    return out;
}

// The size limit is passed to the reader, and a failed read becomes a load result with an error,
// so callers handle read and parse failures alike.
ControllerLoad LoadAnimatorControllerFile(const std::filesystem::path& file) {
    std::string error;
    auto text = ReadWholeFile(file, &error, kMaxDataFileBytes);
    if (!text) {
        ControllerLoad out;
        out.error = error.empty() ? file.string() + ": cannot be read" : error;
        return out;
    }
    return ParseAnimatorController(*text, file.string());
}

// ---------------------------------------------------------------- library

AnimatorLibrary& AnimatorLibrary::Global() {
    // Built on the first call and shared by all callers from then on.
    static AnimatorLibrary library;
    return library;
}

// Cache keys do not include the root, so entries from the old folder would otherwise answer for
// the new one. Controllers added from text are dropped too.
void AnimatorLibrary::SetAssetsRoot(std::filesystem::path root) {
    root_ = std::move(root);
    cache_.clear();
}

// The first source that is set wins: the explicit root, TITAN_ASSETS_DIR, the assets folder under
// TITAN_SOURCE_DIR, then "assets" relative to the working directory. A variable that is set but
// empty is skipped. The environment is read on each call, but a change does not affect entries
// already cached.
std::filesystem::path AnimatorLibrary::AssetsRoot() const {
    if (!root_.empty())
        return root_;
    if (const char* assets = std::getenv("TITAN_ASSETS_DIR"); assets && *assets)
        return assets;
    if (const char* source = std::getenv("TITAN_SOURCE_DIR"); source && *source)
        return std::filesystem::path(source) / "assets";
    return "assets";
}

// Brings the spellings of a name to one cache key: "door", "door.json" and "animators/door" all
// become "door.json". The prefix is removed once, and the extension match is case-sensitive.
std::string AnimatorLibrary::Key(std::string_view name) {
    std::string key(name);
    if (key.rfind("animators/", 0) == 0)
        key = key.substr(10);
    // The length test guards the subtraction, which would wrap around for names shorter than five
    // characters.
    if (key.size() < 5 || key.compare(key.size() - 5, 5, ".json") != 0)
        key += ".json";
    return key;
}

std::filesystem::path AnimatorLibrary::PathOf(std::string_view name) const {
    return AssetsRoot() / "animators" / Key(name);
}

// Failures are cached like successes, so a broken file is read and logged once, and later calls
// return the same error. An edited file is picked up only after Clear, SetAssetsRoot or an
// AddFromText under the same name.
ControllerLoad AnimatorLibrary::Get(std::string_view name) {
    const std::string key = Key(name);
    for (const auto& [k, load] : cache_) {
        if (k == key)
            return load;
    }
    ControllerLoad load;
    // Names are file names inside the animators folder, never paths elsewhere.
    if (key.find('/') != std::string::npos || key.find('\\') != std::string::npos ||
        key.find("..") != std::string::npos) {
        load.error = "animator '" + std::string(name) + "': not a file name in assets/animators";
    } else {
        load = LoadAnimatorControllerFile(PathOf(name));
    }
    if (!load)
        log::Error(load.error);
    cache_.emplace_back(key, load);
    return load;
}

// Puts a controller in the cache without a file, so a later Get of that name returns it and does
// not touch the disk. The old entry is replaced even when the new text fails to parse. Errors are
// only returned here, not logged as in Get.
ControllerLoad AnimatorLibrary::AddFromText(std::string_view name, std::string_view json) {
    const std::string key = Key(name);
    ControllerLoad load = ParseAnimatorController(json, key);
    std::erase_if(cache_, [&](const auto& e) { return e.first == key; });
    cache_.emplace_back(key, load);
    return load;
}

void AnimatorLibrary::Clear() {
    cache_.clear();
}

// Reads the files from disk and neither uses nor fills the cache, so it reports their present
// state. A missing folder gives an empty list, just as a folder without faults does. Subfolders
// are not searched.
std::vector<std::string> AnimatorLibrary::ValidateAll() const {
    std::vector<std::string> errors;
    const std::filesystem::path dir = AssetsRoot() / "animators";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return errors;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the errors a stable order from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        ControllerLoad load = LoadAnimatorControllerFile(f);
        if (!load)
            errors.push_back(load.error);
    }
    return errors;
}

}  // namespace engine::anim
