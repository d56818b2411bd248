// The order of one frame, observed from the outside: every step leaves a mark in one journal.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/FrameSchedule.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using Journal = std::vector<std::string>;

namespace {

// Writes its tag and the hook's name to a shared journal. Apart from OnStart the hooks use the
// journal unchecked, so it must be set before the first frame or the destruction.
struct Probe : Behaviour {
    TITAN_CLASS(Probe)
    Journal* journal = nullptr;
    std::string tag;
    void OnUpdate() override { journal->push_back(tag + ".Update"); }
    void OnLateUpdate() override { journal->push_back(tag + ".LateUpdate"); }
    void OnFixedUpdate() override { journal->push_back(tag + ".FixedUpdate"); }
    void OnStart() override {
        if (journal)
            journal->push_back(tag + ".Start");
    }
    void OnDestroy() override { journal->push_back(tag + ".Destroy"); }
};

// The journal is passed as a parameter, so the pointer is kept in the coroutine's frame across the
// wait.
Routine WaitOneFrame(Journal* journal) {
    co_await NextFrame();
    journal->push_back("routine.NextFrame");
}

Routine WaitEndOfFrame(Journal* journal) {
    co_await EndOfFrame();
    journal->push_back("routine.EndOfFrame");
}

// Fills the scene with two probes and hooks a callback into every slot of the schedule, so that a
// single Step writes the complete order of a frame to the journal. The slots are declared last and
// therefore disconnect before the journal they write to is destroyed.
class FrameOrderTest : public EngineTest {
protected:
    void SetUp() override {
        for (const char* tag : {"a", "b"}) {
            auto* p = Make(tag)->AddComponent<Probe>();
            p->journal = &journal;
            p->tag = tag;
            probes.push_back(p);
        }
        // Relies on the FrameStep values running from 0 to kFrameStepCount - 1 without gaps.
        for (int i = 0; i < kFrameStepCount; ++i) {
            const auto step = static_cast<FrameStep>(i);
            slots.push_back(
                Eng().Schedule(step, [this, step] { journal.push_back(std::string(FrameStepName(step))); }));
        }
    }
    Journal journal;
    std::vector<Probe*> probes;
    std::vector<ScopedConnection> slots;
};

TEST_F(FrameOrderTest, AFrameRunsItsStepsInTheOrderOfTheSchedule) {
    // This frame uses up OnStart of a and b, so only c starts in the measured one. It also brings
    // game time to 1/60 s, short of a 0.02 s fixed step; the next frame reaches 0.033 s and so
    // holds exactly one.
    Step();
    journal.clear();
    probes[0]->StartRoutine(WaitOneFrame(&journal));
    probes[0]->StartRoutine(WaitEndOfFrame(&journal));
    // Destruction is deferred, so b still gets its fixed, normal and late update in the coming
    // frame, and its OnDestroy comes only after the end-of-frame routines.
    Eng().Destroy(probes[1]->Object());
    auto* late = Make("c")->AddComponent<Probe>();
    late->journal = &journal;
    late->tag = "c";
    Scene& level = Eng().CreateScene("Level");
    Eng().UnloadScene(level);
    // Subscribing after the UnloadScene call is early enough, because the unload itself waits for
    // the end of the next frame.
    ScopedConnection unloaded = Eng().SceneUnloaded.Subscribe([&](Scene&) { journal.push_back("unloaded"); });
    // The calls above happen between frames, as from a test or a menu: the start, the end-of-frame wait,
    // the destruction, the unload and the one-frame wait all belong to the next frame, which holds one
    // fixed step.
    Step();

    // What each of the engine's own steps leaves in the journal.
    const std::map<std::string_view, Journal> engineMarks = {
        {"advance time", {}},
        {"OnStart", {"c.Start"}},
        {"OnFixedUpdate (each fixed step)", {"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate"}},
        {"OnUpdate", {"a.Update", "b.Update", "c.Update"}},
        {"routines waiting on a frame, seconds or a condition", {"routine.NextFrame"}},
        {"OnLateUpdate", {"a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
        {"routines waiting for the end of the frame", {"routine.EndOfFrame"}},
        {"deferred destruction", {"b.Destroy"}},
        {"pending scene unloads", {"unloaded"}},
    };
    Journal expected;
    // The expected journal is built by walking the schedule table itself: a slot contributes its
    // own name, an engine step the marks listed above. Reordering the table without the frame
    // loop, or the other way round, makes the two journals differ.
    for (const FrameScheduleEntry& entry : kFrameSchedule) {
        if (entry.slot) {
            expected.push_back(std::string(FrameStepName(*entry.slot)));
            continue;
        }
        auto marks = engineMarks.find(entry.name);
        ASSERT_NE(marks, engineMarks.end()) << "a new engine step: say here what it leaves: " << entry.name;
        expected.insert(expected.end(), marks->second.begin(), marks->second.end());
    }
    EXPECT_EQ(journal, expected);
}

// Comparing each slot's value with a running counter rules out gaps, duplicates and wrong order in
// one go, and the final count shows that no slot is missing at the end.
TEST(FrameScheduleTest, EverySlotIsListedOnceInOrderAndLiesInItsPhase) {
    int next = 0;
    std::optional<FramePhase> phase;
    for (const FrameScheduleEntry& entry : kFrameSchedule) {
        if (!entry.slot) {
            phase.reset();  // the engine's own step ends a run of slots
            continue;
        }
        EXPECT_EQ(static_cast<int>(*entry.slot), next++) << entry.name;
        // Neighbouring slots must share a phase; the phase may change only where an engine step
        // stands between them, since that step clears the remembered value.
        if (phase) {
            EXPECT_EQ(PhaseOf(*entry.slot), *phase) << entry.name << " runs with the slots before it";
        }
        phase = PhaseOf(*entry.slot);
    }
    EXPECT_EQ(next, kFrameStepCount);
}

// Maps a phase with a free order number to a named slot. Numbers need not match a slot exactly: in
// Input, -5000 and -1000 both give SceneStart, and 0 and 50 both give Ui, while 100 already gives
// MainThreadChannel.
TEST(FrameScheduleTest, OldPhaseOrderNumbersLandInTheSlotTheyUsedToRunIn) {
    const struct {
        FramePhase phase;
        int order;
        FrameStep step;
    } cases[] = {
        {FramePhase::Input, -5000, FrameStep::SceneStart},
        {FramePhase::Input, -1000, FrameStep::SceneStart},
        {FramePhase::Input, -900, FrameStep::Assets},
        {FramePhase::Input, 0, FrameStep::Ui},
        {FramePhase::Input, 50, FrameStep::Ui},
        {FramePhase::Input, 100, FrameStep::MainThreadChannel},
        {FramePhase::Physics, 0, FrameStep::Physics},
        {FramePhase::Simulate, 0, FrameStep::Timers},
        {FramePhase::Simulate, 15, FrameStep::Animators},
        {FramePhase::Simulate, 20, FrameStep::Tweens},
        {FramePhase::Render, -100, FrameStep::DrawScene},
        {FramePhase::Render, 0, FrameStep::DrawOverlay},
        {FramePhase::Render, 100, FrameStep::Present},
        {FramePhase::Render, 1000, FrameStep::Audio},
        {FramePhase::Cleanup, 0, FrameStep::ReapUrlOpeners},
        {FramePhase::Cleanup, 1000, FrameStep::SceneEnd},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepForPhaseOrder(c.phase, c.order), c.step) << static_cast<int>(c.phase) << " " << c.order;
}

TEST_F(FrameOrderTest, FixedStepsFollowGameTimeAndAreCappedPerFrame) {
    int fixed = 0;
    // The Physics slot runs once per fixed step, not once per frame, which makes it a counter of
    // fixed steps.
    auto counter = Eng().Schedule(FrameStep::Physics, [&] { ++fixed; });
    Step(60);
    EXPECT_EQ(fixed, 50) << "one second of 1/60 s frames holds fifty 0.02 s steps";
    fixed = 0;
    // At scale 10 one frame advances 10/60 = 0.167 s, enough for eight steps of 0.02 s, so the cap
    // of five is what decides.
    Time::SetTimeScale(10);
    Step(1);
    EXPECT_EQ(fixed, 5) << "at most five fixed steps in one frame";
    // Zero steps also means that those held back by the cap are not made up in later frames.
    Time::SetTimeScale(0);
    fixed = 0;
    Step(10);
    EXPECT_EQ(fixed, 0) << "no fixed steps while time stands still";
}

TEST_F(FrameOrderTest, DeltaTimeInsideAFixedStepIsTheFixedStep) {
    std::vector<float> seen;
    auto probe = Eng().Schedule(FrameStep::Physics, [&] { seen.push_back(Time::DeltaTime()); });
    Step(3);
    // Without this the loop below would pass on an empty list. Three frames make 0.05 s, which is
    // room for two fixed steps.
    ASSERT_FALSE(seen.empty());
    for (float dt : seen)
        EXPECT_FLOAT_EQ(dt, 0.02f);
    // Outside the fixed steps the delta is the frame's own again, so the override must be undone
    // before the frame goes on.
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::TimeSinceStart(), 3.0 / 60.0, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 3u);
}

TEST_F(FrameOrderTest, PhaseWorkAddedOrRemovedDuringThePhaseTakesEffectFromTheNextRun) {
    std::vector<std::string> ran;
    // Both are declared before first, so its callback is disconnected before the connections it
    // refers to go away.
    ScopedConnection later, removed;
    ScopedConnection first = Eng().Schedule(FrameStep::DrawOverlay, [&] {
        ran.push_back("first");
        // The check keeps the second run from scheduling the work again, which would replace the
        // connection made in the first run.
        if (!later.Connected())
            later = Eng().Schedule(FrameStep::DrawOverlay, [&] { ran.push_back("later"); });
        // It comes later in the same slot and was present when the run began, yet it must not be
        // called any more.
        removed.Disconnect();
    });
    removed = Eng().Schedule(FrameStep::DrawOverlay, [&] { ran.push_back("removed"); });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first", "later"}));
}

TEST_F(FrameOrderTest, PhaseConnectionEndsItsWork) {
    int ran = 0;
    {
        ScopedConnection c = Eng().Schedule(FrameStep::DrawOverlay, [&] { ++ran; });
        Step();
    }
    Step();
    EXPECT_EQ(ran, 1);
}

}  // namespace
