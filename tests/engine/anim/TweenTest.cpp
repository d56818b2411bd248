// Tweens: eases against their formulas, values at chosen times, loops, sequences, callbacks, and their
// end with their target.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::anim;

// One row: an ease, the progress given to it and the value expected.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesTheFormula) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

// OutBack: 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2.
float OutBack(float t) {
    const float u = t - 1;
    // Written out here so that the expected values do not come from the code under test. At t =
    // 0.5, u is -0.5 and the result is 1 - 0.3377 + 0.4254 = 1.0877. At t = 0 the terms cancel to
    // 0.
    return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::Linear, 0.75f, 0.75f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::InQuad, 0.25f, 0.0625f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InOutCubic, 0.75f, 0.9375f},
                      EaseCase{Ease::OutBack, 0.5f, OutBack(0.5f)},
                      EaseCase{Ease::OutBack, 0.8f, OutBack(0.8f)},
                      // Every ease starts at 0 and ends at 1, and holds outside.
                      EaseCase{Ease::OutBack, 0.0f, 0.0f}, EaseCase{Ease::OutBack, 1.0f, 1.0f},
                      EaseCase{Ease::InCubic, -1.0f, 0.0f}, EaseCase{Ease::InOutCubic, 2.0f, 1.0f}),
    [](const auto& info) {
        // The same ease appears in several rows and googletest wants unique names, so the row's
        // index is added.
        return std::string(EnumName(info.param.ease)) + "_" + std::to_string(info.index);
    });

// The curve peaks near t = 0.58 at about 1.10 before it falls back to 1. Sampling in hundredths
// comes close enough for these limits.
TEST(EaseShape, OutBackOvershootsThenSettles) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}

class TweenTest : public testing_support::EngineTest {
protected:
    // Makes a tween from the current value to end. The start is read through the getter and not
    // passed in, and both lambdas hold this, so the tween works on the fixture's own fields.
    Tween FloatTween(float end, float duration) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++writes;
                          },
                          end, duration);
    }
    float value = 0;
    // Counts setter calls, which shows whether a tween wrote at all, even when the value it wrote
    // would have changed nothing.
    int writes = 0;
};

// One row: an ease, a time in seconds on a two-second tween from 10 to 30, and the value expected.
struct TimeCase {
    Ease ease;
    double at;
    float expected;
};

class TweenAtTimes : public TweenTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TweenAtTimes, ValueFollowsTheEaseFromStartToEnd) {
    const TimeCase& c = GetParam();
    // A start other than 0 shows that the ease is applied to the distance: OutCubic at half time
    // is 0.875, so 10 + 0.875 * 20 = 27.5.
    value = 10;
    Tween t = FloatTween(30, 2).SetEase(c.ease);
    // Goto() takes a time counted from the tween's beginning, not a step. The row at 5 s lies past
    // the end and must hold at 30.
    t.Goto(c.at);
    EXPECT_NEAR(value, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenAtTimes,
                         ::testing::Values(TimeCase{Ease::Linear, 0.5, 15}, TimeCase{Ease::Linear, 2, 30},
                                           TimeCase{Ease::InQuad, 1, 15}, TimeCase{Ease::OutQuad, 1, 25},
                                           TimeCase{Ease::OutCubic, 1, 27.5f},
                                           TimeCase{Ease::InOutQuad, 0.5, 12.5f},
                                           TimeCase{Ease::Linear, 5, 30}),
                         [](const auto& info) {
                             return std::string(EnumName(info.param.ease)) + "_" + std::to_string(info.index);
                         });

TEST_F(TweenTest, EngineStepsTweensWithGameTime) {
    // The returned handle is dropped; the tween plays on without it.
    FloatTween(1, 1).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Step(30);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);  // completed and killed
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween t = FloatTween(1, 1);
    t.Goto(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    int starts = 0;
    Tween t = FloatTween(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    // Still inside the 0.5 s delay, so nothing is written and OnStart has not fired.
    t.Goto(0.25);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(starts, 0);
    value = 4;  // changed while the tween waits
    // The delay counts in the time given to Goto(), so 1.0 s is halfway through the one-second
    // tween. It runs from the 4 set during the wait, giving 7; a start read at creation would give
    // 5.
    t.Goto(1.0);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 4 + (10 - 4) * 0.5f, 1e-5f);
}

TEST_F(TweenTest, OnCompleteFiresOnceAtTheEnd) {
    int completes = 0;
    FloatTween(1, 0.5f).OnComplete([&] {
        ++completes;
        // The end value is written before the callback runs, so a callback can rely on it.
        EXPECT_FLOAT_EQ(value, 1.0f);
    });
    // 0.45 s is short of the 0.5 s duration and 0.55 s is past it. The extra second shows that a
    // finished tween does not fire again.
    StepSeconds(0.45);
    EXPECT_EQ(completes, 0);
    StepSeconds(0.1);
    EXPECT_EQ(completes, 1);
    StepSeconds(1);
    EXPECT_EQ(completes, 1);
}

// With no duration there is no progress to compute: the first step writes the end value once and
// completes.
TEST_F(TweenTest, ZeroDurationWritesTheEndOnce) {
    int completes = 0;
    FloatTween(7, 0).OnComplete([&] { ++completes; });
    Step();
    EXPECT_FLOAT_EQ(value, 7);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(completes, 1);
}

// One row: the loop count (-1 for endless) and type, a time over all loops together, and the value
// and completion expected there.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    double at;
    float expected;
    bool complete;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    const LoopCase& c = GetParam();
    Tween t = FloatTween(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    // Each loop lasts 1 s, and with Yoyo every second one runs backwards. At 11.25 s eleven loops
    // are over and the twelfth is 0.25 s into its way back: 0.75. For the same reason two loops
    // end at 0 and three at 1.
    t.Goto(c.at);
    EXPECT_NEAR(value, c.expected, 1e-5f);
    EXPECT_EQ(t.IsComplete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoops,
    ::testing::Values(LoopCase{"RestartSecondLoop", 2, LoopType::Restart, 1.25, 0.25f, false},
                      LoopCase{"RestartEnd", 2, LoopType::Restart, 2.0, 1.0f, true},
                      LoopCase{"YoyoComingBack", 2, LoopType::Yoyo, 1.25, 0.75f, false},
                      LoopCase{"YoyoEndsWhereItStarted", 2, LoopType::Yoyo, 2.0, 0.0f, true},
                      LoopCase{"YoyoOddEndsAtTheEnd", 3, LoopType::Yoyo, 3.0, 1.0f, true},
                      LoopCase{"ForeverRestart", -1, LoopType::Restart, 10.5, 0.5f, false},
                      LoopCase{"ForeverYoyo", -1, LoopType::Yoyo, 11.25, 0.75f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ForeverLoopNeverCompletesUntilKilled) {
    int completes = 0;
    Tween t = FloatTween(1, 0.2f).SetLoops(-1).OnComplete([&] { ++completes; });
    StepSeconds(3);
    EXPECT_TRUE(t.IsPlaying());
    t.Kill(/*complete=*/true);  // cannot complete: just stops
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
    // Taken after the kill, so any later write by the tween would show as a difference.
    const int seen = writes;
    Step(5);
    EXPECT_EQ(writes, seen);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int completes = 0;
    Tween t = FloatTween(5, 10).OnComplete([&] { ++completes; });
    Step();
    // Only one frame of ten seconds has played. Completing writes the end value and fires
    // OnComplete before the tween goes.
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PausedTweenHoldsAndPlayResumes) {
    Tween t = FloatTween(1, 1).SetEase(Ease::Linear);
    Step(30);
    t.Pause();
    // These 30 frames must not count: the value stays at 0.5 and the last 30 frames play exactly
    // the missing half.
    Step(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.Play();
    Step(30);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, KeptTweenRestartsFromItsFirstStartValue) {
    // Without auto-kill a finished tween stays active, which is what makes the later Restart()
    // possible.
    Tween t = FloatTween(1, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
    StepSeconds(0.6);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    // Writes the first start value, 0, at once. Reading the start again would find 1, which is
    // also the end, and the tween would not move.
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);
    // 15 frames are 0.25 s, half of the 0.5 s duration.
    Step(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileGameTimeIsStopped) {
    float other = 0;
    Tween scaled = FloatTween(1, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUnscaledTime(true);
    // Scaled time now stands still, while the unscaled tween goes on at 1/60 s a frame and is
    // halfway after 30.
    Eng().GetTime().timeScale = 0;
    Step(30);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_NEAR(other, 0.5f, 1e-4f);
}

TEST_F(TweenTest, VectorAndColourTweensInterpolateEachComponent) {
    Vec3 v(0, 10, -4);
    Color c{0, 0, 0, 1};
    Tween a =
        Tweens::To([&] { return v; }, [&](const Vec3& x) { v = x; }, Vec3(2, 20, 4), 1).SetEase(Ease::Linear);
    Tween b = Tweens::To([&] { return c; }, [&](const Color& x) { c = x; }, Color{1, 0.5f, 0, 0}, 1)
                  .SetEase(Ease::Linear);
    a.Goto(0.5);
    // Each component moves over its own distance, and alpha falls while red and green rise: at a
    // quarter of the way it is 1 - 0.25 = 0.75.
    b.Goto(0.25);
    EXPECT_NEAR(v.x, 1, 1e-5f);
    EXPECT_NEAR(v.y, 15, 1e-5f);
    EXPECT_NEAR(v.z, 0, 1e-5f);
    EXPECT_NEAR(c.r, 0.25f, 1e-5f);
    EXPECT_NEAR(c.g, 0.125f, 1e-5f);
    EXPECT_NEAR(c.a, 0.75f, 1e-5f);
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenTest, SequencePlaysAppendedTweensInTurnWithIntervalsAndCallbacks) {
    // The timeline: a runs from 0 to 1 s, the interval lasts until 1.5 s, where "mid" fires, then
    // b runs until 2.5 s and the joined c, starting with b, until 2 s.
    float a = 0, b = 0, c = 0;
    std::vector<std::string> marks;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5)
        .AppendCallback([&] { marks.push_back("mid"); })
        .Append(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 1).SetEase(Ease::Linear))
        .Join(Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1, 0.5f).SetEase(Ease::Linear))
        .OnStart([&] { marks.push_back("start"); })
        .OnComplete([&] { marks.push_back("done"); });
    // 1 + 0.5 + 1: c adds nothing, because it runs alongside b and ends sooner.
    EXPECT_DOUBLE_EQ(s.Duration(), 2.5);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);  // only the sequence plays on its own

    s.Goto(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 0);
    // Inside the interval: a is held at its end, b has not begun and "mid" is still ahead.
    s.Goto(1.25);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(marks, (std::vector<std::string>{"start"}));
    // 0.25 s after b and c began together: a quarter of b's second but half of c's 0.5 s. The jump
    // passed 1.5 s, so "mid" has fired.
    s.Goto(1.75);
    EXPECT_NEAR(b, 0.25f, 1e-5f);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    EXPECT_EQ(marks, (std::vector<std::string>{"start", "mid"}));
    s.Goto(2.5);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(marks, (std::vector<std::string>{"start", "mid", "done"}));
}

TEST_F(TweenTest, SequenceThroughTheEngineReadsEachStartValueWhenItsTurnComes) {
    Sequence s = Tweens::NewSequence();
    // Both tweens work on the same value. The second reads its start when the first has brought it
    // to 1, so 0.25 s into its turn it is halfway back to 0. Read while building, its start would
    // be 0 and nothing would move.
    s.Append(FloatTween(1, 0.5f).SetEase(Ease::Linear)).Append(FloatTween(0, 0.5f).SetEase(Ease::Linear));
    StepSeconds(0.75);
    EXPECT_NEAR(value, 0.5f, 0.02f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PausedSequenceWaitsForRestart) {
    int starts = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { ++starts; }).Append(FloatTween(1, 1).SetEase(Ease::Linear)).AppendInterval(2);
    // Paused before the first step, so even the callback at time 0 has to wait.
    s.SetAutoKill(false).Pause();
    Step(30);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(value, 0);
    // Restart() also sets a paused sequence playing, so no Play() is needed.
    s.Restart();
    Step(30);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, LoopingSequenceReplaysItsChildren) {
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(1, 1).SetEase(Ease::Linear)).AppendCallback([&] { ++callbacks; }).SetLoops(3);
    // One pass lasts 1 s with the callback at its end. 1.5 s has passed one such end, 2.25 s two,
    // and 3 s reaches the last, which must fire as well as complete the sequence.
    s.Goto(1.5);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_EQ(callbacks, 1);
    s.Goto(2.25);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_EQ(callbacks, 2);
    s.Goto(3);
    EXPECT_EQ(callbacks, 3);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenTest, YoyoSequencePlaysItsChildrenBackwards) {
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(1, 1).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    // The way back is 0.25 s old, so the child stands at 1 - 0.25 = 0.75; at 2 s it is back at its
    // start.
    s.Goto(1.25);
    EXPECT_NEAR(value, 0.75f, 1e-5f);
    s.Goto(2);
    EXPECT_NEAR(value, 0, 1e-5f);
}

TEST_F(TweenTest, TweenInASequenceCannotJoinAnother) {
    Tween t = FloatTween(1, 1);
    Sequence s1 = Tweens::NewSequence();
    Sequence s2 = Tweens::NewSequence();
    s1.Append(t);
    // The tween already belongs to s1, so this call only warns and s2 stays empty.
    s2.Append(t);
    EXPECT_DOUBLE_EQ(s2.Duration(), 0);
    EXPECT_TRUE(logs_.Contains(LogLevel::Warning, "sequence"));
}

// ---------------------------------------------------------------- targets

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetsTweens) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    float va = 0, vb = 0;
    Tweens::To([&] { return va; }, [&](float v) { va = v; }, 1, 1).SetTarget(a);
    Tweens::To([&] { return va; }, [&](float v) { va = v; }, 1, 1).SetTarget(a);
    Tweens::To([&] { return vb; }, [&](float v) { vb = v; }, 1, 1).SetTarget(b);
    // Returns how many tweens it stopped. They had not been stepped yet, so va keeps its 0 while
    // b's tween plays on.
    EXPECT_EQ(Tweens::KillTweensOf(a), 2);
    Step(10);
    EXPECT_EQ(va, 0);
    EXPECT_GT(vb, 0);
}

TEST_F(TweenTest, TweenOfADestroyedComponentStopsWithoutTouchingIt) {
    SceneObject* panel = Make("Panel");
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    int completes = 0;
    // No SetTarget() is called here, yet the fade must end with its component.
    ui::FadeTo(*group, 0, 1).OnComplete([&] { ++completes; });
    Step(10);
    EXPECT_LT(group->Alpha(), 1);
    Eng().Destroy(panel);
    Step();  // destroyed at the end of this frame; its memory goes with it
    // Longer than the one-second fade, so a tween that was still alive would have completed by
    // now. group is not read after the destruction.
    Step(100);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceChildWithADeadTargetIsSkippedAndTheRestPlays) {
    SceneObject* gone = Make("Gone");
    auto* rect = gone->AddComponent<ui::RectTransform>();
    Sequence s = Tweens::NewSequence();
    // The first child loses its target almost at once. The second must still have its turn instead
    // of the whole sequence ending.
    s.Append(ui::ScaleTo(*rect, Vec3(2), 0.5f)).Append(FloatTween(1, 0.5f).SetEase(Ease::Linear));
    Eng().Destroy(gone);
    Step();
    // Longer than both children's 0.5 s together, so the second has finished even if the skipped
    // one keeps its place in time.
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, TweensMadeByACallbackStartInTheNextStep) {
    Tween later;
    // The zero-length tween completes in the first step and makes the next one from inside that
    // step. The value is still 1 afterwards, so the new tween took no part in it; 30 frames later
    // it is halfway from 1 to 2.
    FloatTween(1, 0).OnComplete([&] { later = FloatTween(2, 1).SetEase(Ease::Linear); });
    Step();
    EXPECT_FLOAT_EQ(value, 1);
    Step(30);
    EXPECT_NEAR(value, 1.5f, 1e-4f);
}

}  // namespace
