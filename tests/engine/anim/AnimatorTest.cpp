// Animator state machines: transitions on parameters and exit times, events at clip times, speed,
// enabling, and clear errors for broken files.

#include <gtest/gtest.h>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::anim;

// Idle loops; "Go" plays Act once (0.5 s) and returns; "Hit" with HitType picks one of two states.
constexpr const char* kMachine = R"({
  "parameters": [
    {"name": "Go", "type": "Trigger"},
    {"name": "Hit", "type": "Trigger"},
    {"name": "HitType", "type": "Int", "default": 0},
    {"name": "Moving", "type": "Bool"},
    {"name": "MoveSpeed", "type": "Float", "default": 0}
  ],
  "defaultState": "Idle",
  "anyState": [
    {"to": "HitLight", "conditions": [{"parameter": "Hit", "mode": "If"}, {"parameter": "HitType", "mode": "Equals", "threshold": 0}]},
    {"to": "HitHeavy", "conditions": [{"parameter": "Hit", "mode": "If"}, {"parameter": "HitType", "mode": "NotEqual", "threshold": 0}]}
  ],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true,
     "events": [{"time": 0.5, "function": "Step"}],
     "transitions": [
       {"to": "Act", "conditions": [{"parameter": "Go", "mode": "If"}]},
       {"to": "Walk", "conditions": [{"parameter": "Moving", "mode": "If"}, {"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.5}]}
     ]},
    {"name": "Act", "length": 0.5,
     "events": [{"time": 0.0, "function": "ActStart"}, {"time": 0.3, "function": "Release", "float": 2.5, "int": 7, "string": "spear"}],
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0}]},
    {"name": "Walk", "length": 1.0, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Moving", "mode": "IfNot"}]},
                     {"to": "Idle", "conditions": [{"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.1}]}]},
    {"name": "HitLight", "length": 0.2, "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0}]},
    {"name": "HitHeavy", "length": 0.4, "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0}]}
  ]
})";

// Sits on the same object as the animator and keeps the events it accepts in arrival order, so a
// test can count firings. It can also refuse events by name, or react to Release while the
// animator is still in the middle of its step.
struct EventLog : Behaviour, IAnimationEventReceiver {
    TITAN_CLASS(EventLog)
public:
    std::vector<std::pair<std::string, std::string>> seen;  // function, state
    std::vector<AnimationEvent> releases;
    // "*" accepts every function name; any other value is the single name accepted.
    std::string handles = "*";
    std::function<void()> onRelease;
    bool OnAnimationEvent(const AnimationEvent& e) override {
        // A refused event returns before it is logged, so Count() sees accepted events only and
        // the animator learns that nobody took it.
        if (handles != "*" && handles != e.function)
            return false;
        seen.emplace_back(std::string(e.function), std::string(e.state));
        if (e.function == "Release") {
            // Recorded before the callback runs, so the log already holds the event when the
            // callback destroys the object or changes the state.
            releases.push_back(e);
            if (onRelease)
                onRelease();
        }
        return true;
    }
};

// Puts a log and an animator running kMachine on one object. Tests either call Update() with exact
// times, or let Step() drive the animator through the engine at 1/60 s a frame.
class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        RegisterAnimClasses(ClassRegistry::Global());
        // The text must be in the library before SetController() below can find it by name. A
        // failed assertion here also keeps the test body from running, so the null pointers are
        // not used.
        ASSERT_TRUE(AnimatorLibrary::Global().AddFromText("TestMachine", kMachine));
        object = Make("Actor");
        log = object->AddComponent<EventLog>();
        animator = object->AddComponent<Animator>();
        ASSERT_TRUE(animator->SetController("TestMachine"));
    }
    // Matches on the function name alone, whichever state fired the event.
    int Count(const std::string& function) const {
        return static_cast<int>(std::count_if(log->seen.begin(), log->seen.end(),
                                              [&](const auto& s) { return s.first == function; }));
    }

    SceneObject* object = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsInState("Act"));
    EXPECT_EQ(animator->CurrentStateName(1), "");
}

TEST_F(AnimatorTest, TriggerMovesOnAndIsUsedUp) {
    animator->SetTrigger("Go");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInState("Act"));
    // The transition is taken before time is played, so the whole 0.1 s step already counts in
    // Act.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-6f);
    // Reading a trigger as a bool tells whether it is still pending; taking the transition cleared
    // it.
    EXPECT_FALSE(animator->GetBool("Go"));
}

// A trigger is only a pending flag until the next Update() looks at it, so clearing it in between
// leaves no trace.
TEST_F(AnimatorTest, ResetTriggerCancelsItBeforeTheStep) {
    animator->SetTrigger("Go");
    animator->ResetTrigger("Go");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ExitTimeReturnsAtTheClipsEndAndCarriesTheRest) {
    animator->SetTrigger("Go");
    // A step of zero length still evaluates transitions. Act is entered at exactly time 0, which
    // keeps the sums below simple.
    animator->Update(0.0f);
    ASSERT_TRUE(animator->IsInState("Act"));
    animator->Update(0.49f);
    EXPECT_TRUE(animator->IsInState("Act"));
    // 0.49 + 0.02 = 0.51 s, and Act exits at 1.0 of its 0.5 s length. The 0.01 s left over is
    // played in Idle instead of being lost.
    animator->Update(0.02f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(animator->StateTime(), 0.01f, 1e-5f);
}

TEST_F(AnimatorTest, EventsFireAtTheirClipTimesWithTheirArguments) {
    animator->SetTrigger("Go");
    animator->Update(0.0f);
    EXPECT_EQ(Count("ActStart"), 0);  // the clip has not played yet
    animator->Update(0.1f);
    EXPECT_EQ(Count("ActStart"), 1);
    // 0.1 + 0.19 = 0.29 s stops just short of Release at 0.3 s; the next 0.02 s crosses it.
    animator->Update(0.19f);
    EXPECT_EQ(Count("Release"), 0);
    animator->Update(0.02f);
    ASSERT_EQ(Count("Release"), 1);
    EXPECT_EQ(log->releases[0].state, "Act");
    EXPECT_FLOAT_EQ(log->releases[0].floatParameter, 2.5f);
    EXPECT_EQ(log->releases[0].intParameter, 7);
    // From 0.31 s this runs Act out and goes on into Idle, so Release must not fire a second time.
    animator->Update(1.0f);
    EXPECT_EQ(Count("Release"), 1);
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventOncePerLoop) {
    // Idle's event sits at 0.5 of a 1 s loop: 0.5, 1.5, 2.5 fall inside 2.7 s.
    for (int i = 0; i < 27; ++i)
        animator->Update(0.1f);
    EXPECT_EQ(Count("Step"), 3);
    // One long step across several loops fires each of them.
    animator->Update(3.0f);
    // The clock goes from 2.7 s to 5.7 s and passes 3.5, 4.5 and 5.5: three more on top of the
    // first three.
    EXPECT_EQ(Count("Step"), 6);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroStillFollowsTriggers) {
    animator->SetSpeed(2);
    animator->SetTrigger("Go");
    animator->Update(0.0f);
    animator->Update(0.26f);  // 0.52 s of clip: Act (0.5 s) is over
    EXPECT_TRUE(animator->IsInState("Idle"));

    // Speed 0 stops clip time but not the evaluation of conditions, so the trigger still leads
    // into Act, where the time stays at 0.
    animator->SetSpeed(0);
    animator->SetTrigger("Go");
    animator->Update(1.0f);
    EXPECT_TRUE(animator->IsInState("Act"));
    // However long the step, no clip time passes, so the exit time of 0.5 s is not reached and Act
    // holds.
    animator->Update(10.0f);
    EXPECT_TRUE(animator->IsInState("Act"));
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
}

// One row: the two parameters that Idle's transition to Walk tests, and the state expected after
// one step.
struct ConditionCase {
    const char* name;
    bool moving;
    float speed;
    const char* expected;
};

class AnimatorConditions : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// Walk needs Moving and a MoveSpeed above 0.5. The MovingSlow row sits exactly on 0.5 and must
// stay in Idle, because Greater is strict; StillFast meets the speed condition but not the bool.
TEST_P(AnimatorConditions, AllConditionsOfATransitionMustHold) {
    const ConditionCase& c = GetParam();
    animator->SetBool("Moving", c.moving);
    animator->SetFloat("MoveSpeed", c.speed);
    animator->Update(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimatorConditions,
                         ::testing::Values(ConditionCase{"MovingFast", true, 1.0f, "Walk"},
                                           ConditionCase{"MovingSlow", true, 0.5f, "Idle"},
                                           ConditionCase{"StillFast", false, 1.0f, "Idle"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, LeavingWalkOnEitherCondition) {
    animator->SetBool("Moving", true);
    animator->SetFloat("MoveSpeed", 1);
    animator->Update(0.1f);
    ASSERT_TRUE(animator->IsInState("Walk"));
    // Moving is still true, so only the second transition (MoveSpeed below 0.1) can lead out.
    // Conditions inside one transition must all hold, while separate transitions are alternatives.
    // Idle does not send it straight back, since 0.05 is not above 0.5.
    animator->SetFloat("MoveSpeed", 0.05f);
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, IntegerParameterChoosesTheAnyStateTransition) {
    // 2 fails Equals 0 and passes NotEqual 0, so of the two transitions waiting for Hit only the
    // one to HitHeavy applies.
    animator->SetInteger("HitType", 2);
    animator->SetTrigger("Hit");
    animator->Update(0.05f);
    EXPECT_TRUE(animator->IsInState("HitHeavy"));
    animator->SetInteger("HitType", 0);
    // HitHeavy is 0.05 s into its 0.4 s here. An any-state transition interrupts it without
    // waiting for its exit time.
    animator->SetTrigger("Hit");
    animator->Update(0.05f);
    EXPECT_TRUE(animator->IsInState("HitLight"));
    EXPECT_EQ(animator->GetInteger("HitType"), 0);
}

TEST_F(AnimatorTest, EngineStepsEnabledAnimatorsOnlyAndEventsFireInTheSimulatePhase) {
    animator->SetTrigger("Go");
    Step();  // 1/60 s
    EXPECT_TRUE(animator->IsInState("Act"));
    // Disabled about 0.017 s into Act. The second that follows would otherwise pass both Release
    // at 0.3 s and the end at 0.5 s, so staying in Act shows that no time is gathered meanwhile.
    animator->SetEnabled(false);
    StepSeconds(1.0);
    EXPECT_TRUE(animator->IsInState("Act"));
    EXPECT_EQ(Count("Release"), 0);
    animator->SetEnabled(true);
    // Playback resumes where it stopped: 1/60 + 0.3 is about 0.317 s, just past Release. Another
    // 0.3 s gives about 0.617 s, past the end of Act.
    StepSeconds(0.3);
    EXPECT_EQ(Count("Release"), 1);
    StepSeconds(0.3);
    EXPECT_TRUE(animator->IsInState("Idle"));

    // An inactive object stops its animator as well, even though the component itself is still
    // enabled: the trigger is set but no step looks at it.
    object->SetActive(false);
    animator->SetTrigger("Go");
    Step(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtAFraction) {
    // Play() takes effect at once, without an Update(). The second argument is a fraction of the
    // clip, so 0.5 means 0.25 s into Act.
    EXPECT_TRUE(animator->Play("Act", 0.5f));
    EXPECT_TRUE(animator->IsInState("Act"));
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-6f);
    // An unknown name gives false and leaves the current state alone.
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_TRUE(animator->IsInState("Act"));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
    // The log now refuses Step. In 3 s Idle fires it at 0.5, 1.5 and 2.5 s, yet the three
    // unhandled events make one warning.
    log->handles = "Release";
    for (int i = 0; i < 30; ++i)
        animator->Update(0.1f);
    EXPECT_EQ(logs_.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs_.Contains("'Step'"));
}

TEST_F(AnimatorTest, UnknownParameterOrWrongTypeIsReportedOnceAndIgnored) {
    animator->SetTrigger("Nope");
    animator->SetTrigger("Nope");
    // Moving is a Bool, so an integer write is refused rather than converted. The two calls with
    // Nope share one warning and this one adds the second.
    animator->SetInteger("Moving", 3);
    EXPECT_EQ(logs_.Count(LogLevel::Warning), 2u);
    EXPECT_FALSE(animator->GetBool("Moving"));
}

TEST_F(AnimatorTest, HandlerThatDestroysTheObjectMidStepStopsItCleanly) {
    // Runs inside the event dispatch, while the animator is still working through its own step.
    log->onRelease = [this] {
        Eng().Destroy(object);
    };
    animator->SetTrigger("Go");
    Step();
    StepSeconds(1.0);
    // Looked up by name because the fixture's pointers to the object and its components must not
    // be used any more.
    EXPECT_EQ(Eng().FindObject("Actor"), nullptr);
}

TEST_F(AnimatorTest, HandlerThatJumpsToAnotherStateWins) {
    log->onRelease = [this] {
        animator->Play("HitHeavy");
    };
    animator->SetTrigger("Go");
    animator->Update(0.0f);
    // Release sits at 0.3 s, so the handler jumps away with 0.1 s of this step still to play.
    animator->Update(0.4f);
    EXPECT_TRUE(animator->IsInState("HitHeavy"));
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);  // the rest of that step is not played in it
}

class AnimatorCurveTest : public testing_support::EngineTest {};

// The curve's path names a child of the animator's object, and its keys run from 0 to 2 over one
// second, so 0.25 s gives 0.5. The JSON names no default state, and Wave plays all the same.
TEST_F(AnimatorCurveTest, StateCurveDrivesAChildTransform) {
    auto load = AnimatorLibrary::Global().AddFromText("Curves", R"({
      "states": [{"name": "Wave", "length": 1.0, "loop": true,
                  "curves": [{"path": "Hand", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]}]})");
    ASSERT_TRUE(load) << load.error;
    SceneObject* body = Make("Body");
    SceneObject* hand = Make("Hand", body);
    auto* animator = body->AddComponent<Animator>();
    animator->SetController(load.controller);
    animator->Update(0.25f);
    EXPECT_NEAR(hand->LocalPosition().y, 0.5f, 1e-5f);
    animator->Update(1.0f);  // wraps to 0.25 of the next loop
    EXPECT_NEAR(hand->LocalPosition().y, 0.5f, 1e-5f);
}

// One row: a machine with a single mistake and the text that must appear in the error, often a
// JSON pointer to the wrong value.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* expected;  // part of the error
};

class BrokenMachines : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMachines, GiveAClearErrorWithTheFileAndPointer) {
    const BrokenCase& c = GetParam();
    // The second argument is only the name to show in errors; the text itself comes from the
    // first, so no file is needed.
    ControllerLoad load = ParseAnimatorController(c.json, "Broken.json");
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find("Broken.json"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << load.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenMachines,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"states\": [", "not valid JSON"}, BrokenCase{"NoStates", "{}", "/states"},
        BrokenCase{"UnknownKey", R"({"states": [{"name": "A", "lenght": 1}]})",
                   "/states/0/lenght: unknown key"},
        BrokenCase{"UnknownTarget",
                   R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})",
                   "/states/0/transitions/0/to: no state named 'B'"},
        BrokenCase{
            "UnknownParameter",
            R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X", "mode": "If"}]}]}]})",
            "/states/0/transitions/0/conditions/0/parameter"},
        BrokenCase{"ModeDoesNotFit",
                   R"({"parameters": [{"name": "F", "type": "Float"}],
                       "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "Equals"}]}]}]})",
                   "does not apply"},
        BrokenCase{"UnknownType",
                   R"({"parameters": [{"name": "P", "type": "Vector"}], "states": [{"name": "A"}]})",
                   "/parameters/0/type"},
        BrokenCase{"EventOutsideClip",
                   R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
                   "/states/0/events/0/time"},
        BrokenCase{"TransitionWithNothingToWaitFor",
                   R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
                   "needs a condition or an exit time"},
        BrokenCase{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name"},
        BrokenCase{"WrongDefault", R"({"defaultState": "Z", "states": [{"name": "A"}]})", "/defaultState"},
        BrokenCase{"LengthNotANumber", R"({"states": [{"name": "A", "length": "long"}]})",
                   "/states/0/length"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the machines that ship with the program, so these tests depend on the asset files and on
// the clip lengths in them.
class AnimatorFiles : public testing_support::EngineTest {};

TEST_F(AnimatorFiles, MissingFileLeavesAnInertAnimatorAndAnError) {
    SceneObject* o = Make("Lost");
    auto* animator = o->AddComponent<Animator>();
    EXPECT_FALSE(animator->SetController("DoesNotExist"));
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "DoesNotExist.json"));
    // With no controller there is no parameter to set and no state to step. Both calls must be
    // harmless, and the state name stays empty.
    animator->SetTrigger("Get");
    Step(3);
    EXPECT_EQ(animator->CurrentStateName(), "");
    // A name that leads out of the folder does not load either.
    EXPECT_FALSE(animator->SetController("../secrets"));
}

TEST_F(AnimatorFiles, ShippedMachinesAllParse) {
    // ValidateAll() returns the problems it found, so an empty result means that each machine
    // parsed.
    EXPECT_TRUE(AnimatorLibrary::Global().ValidateAll().empty());
    auto titan = AnimatorLibrary::Global().Get("Titan");
    ASSERT_TRUE(titan) << titan.error;
    for (const char* trigger : {"Get", "Throw", "HitTree", "HitGround", "Eat", "Shoot", "ObjectType"})
        EXPECT_GE(titan.controller->FindParameter(trigger), 0) << trigger;
}

TEST_F(AnimatorFiles, TitanPlaysATakeAndReturnsToIdle) {
    SceneObject* o = Make("Titan");
    auto* animator = o->AddComponent<Animator>();
    // A path with folder and extension is accepted here, just like the bare names used in the
    // tests below.
    ASSERT_TRUE(animator->SetController("animators/Titan.json"));
    animator->SetInteger("ObjectType", 2);
    animator->SetTrigger("Get");
    Step();
    EXPECT_TRUE(animator->IsInState("Get"));
    StepSeconds(0.7);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorFiles, SplashAtASlowerSpeedTakesProportionallyLonger) {
    SceneObject* o = Make("Splash");
    auto* animator = o->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("Splash"));
    animator->SetSpeed(1 / 2.5f);  // a one-second clip over 2.5 seconds
    animator->SetTrigger("show");
    Step();
    EXPECT_FALSE(animator->IsInState("default"));
    // At speed 0.4, 2.4 s and the one frame before it make about 0.97 s of clip, just short of the
    // end. The next 0.15 s brings it to about 1.03 s.
    StepSeconds(2.4);
    EXPECT_FALSE(animator->IsInState("default"));
    StepSeconds(0.15);
    EXPECT_TRUE(animator->IsInState("default"));
}

TEST_F(AnimatorFiles, PanelMachineReachesShownAtOnceWhenInstant) {
    SceneObject* o = Make("Panel");
    auto* animator = o->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("UIPanel"));
    EXPECT_TRUE(animator->IsInState("ui_panel_anim_hide"));
    // At speed 0 no exit time can be reached, so the shown state must be reachable on parameters
    // alone. use_instance selects that direct way.
    animator->SetSpeed(0);
    animator->SetBool("use_instance", true);
    // Clears a hide request that may still be pending, so that it cannot compete with the show.
    animator->ResetTrigger("play_hide");
    animator->SetTrigger("play_show");
    Step();
    EXPECT_TRUE(animator->IsInState("ui_panel_anim_show"));

    animator->SetSpeed(1);
    // Without use_instance the panel passes through the hiding state first, and reaches the hidden
    // one only when that clip has run out.
    animator->SetBool("use_instance", false);
    animator->SetTrigger("play_hide");
    Step();
    EXPECT_TRUE(animator->IsInState("ui_panel_hiding"));
    StepSeconds(0.35);
    EXPECT_TRUE(animator->IsInState("ui_panel_anim_hide"));
}

}  // namespace
