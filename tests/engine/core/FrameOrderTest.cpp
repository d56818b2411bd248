// The order of one frame, observed from the outside: every step leaves a mark in one journal.

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using Journal = std::vector<std::string>;

namespace {

struct Probe : Behaviour {
    TITAN_CLASS(Probe)
    Journal* journal = nullptr;
    std::string tag;
    void OnUpdate() override { journal->push_back(tag + ".Update"); }
    void OnLateUpdate() override { journal->push_back(tag + ".LateUpdate"); }
    void OnFixedUpdate() override { journal->push_back(tag + ".FixedUpdate"); }
    void OnDestroy() override { journal->push_back(tag + ".Destroy"); }
};

Routine WaitOneFrame(Journal* journal) {
    co_await NextFrame();
    journal->push_back("routine.NextFrame");
}

Routine WaitEndOfFrame(Journal* journal) {
    co_await EndOfFrame();
    journal->push_back("routine.EndOfFrame");
}

class FrameOrderTest : public EngineTest {
protected:
    void SetUp() override {
        for (const char* tag : {"a", "b"}) {
            auto* p = Make(tag)->AddComponent<Probe>();
            p->journal = &journal;
            p->tag = tag;
            probes.push_back(p);
        }
        phases.push_back(Eng().AddPhase(FramePhase::Input, [this] { journal.push_back("input"); }));
        phases.push_back(Eng().AddPhase(FramePhase::Physics, [this] { journal.push_back("physics"); }));
        phases.push_back(Eng().AddPhase(FramePhase::Simulate, [this] { journal.push_back("simulate"); }));
        phases.push_back(Eng().AddPhase(FramePhase::Render, [this] { journal.push_back("render"); }));
        phases.push_back(Eng().AddPhase(FramePhase::Cleanup, [this] { journal.push_back("cleanup"); }));
    }
    Journal journal;
    std::vector<Probe*> probes;
    std::vector<ScopedConnection> phases;
};

TEST_F(FrameOrderTest, NextFrameWaitResumesAfterEveryUpdateAndBeforeLateUpdate) {
    Step();
    journal.clear();
    probes[0]->StartRoutine(WaitOneFrame(&journal));
    probes[0]->StartRoutine(WaitEndOfFrame(&journal));
    Eng().Destroy(probes[1]->Object());
    // The calls above happen between frames, as from a test or a menu: the end-of-frame wait, the
    // destruction and the one-frame wait all belong to the next frame.
    Step();
    EXPECT_EQ(journal, (Journal{"input", "a.FixedUpdate", "b.FixedUpdate", "physics", "a.Update", "b.Update",
                                "routine.NextFrame", "simulate", "a.LateUpdate", "b.LateUpdate", "render",
                                "routine.EndOfFrame", "b.Destroy", "cleanup"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowGameTimeAndAreCappedPerFrame) {
    int fixed = 0;
    auto counter = Eng().AddPhase(FramePhase::Physics, [&] { ++fixed; });
    Step(60);
    EXPECT_EQ(fixed, 50) << "one second of 1/60 s frames holds fifty 0.02 s steps";
    fixed = 0;
    Time::SetTimeScale(10);
    Step(1);
    EXPECT_EQ(fixed, 5) << "at most five fixed steps in one frame";
    Time::SetTimeScale(0);
    fixed = 0;
    Step(10);
    EXPECT_EQ(fixed, 0) << "no fixed steps while time stands still";
}

TEST_F(FrameOrderTest, DeltaTimeInsideAFixedStepIsTheFixedStep) {
    std::vector<float> seen;
    auto probe = Eng().AddPhase(FramePhase::Physics, [&] { seen.push_back(Time::DeltaTime()); });
    Step(3);
    ASSERT_FALSE(seen.empty());
    for (float dt : seen)
        EXPECT_FLOAT_EQ(dt, 0.02f);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::TimeSinceStart(), 3.0 / 60.0, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 3u);
}

TEST_F(FrameOrderTest, PhaseWorkAddedOrRemovedDuringThePhaseTakesEffectFromTheNextRun) {
    std::vector<std::string> ran;
    ScopedConnection later, removed;
    ScopedConnection first = Eng().AddPhase(FramePhase::Render, [&] {
        ran.push_back("first");
        if (!later.Connected()) later = Eng().AddPhase(FramePhase::Render, [&] { ran.push_back("later"); });
        removed.Disconnect();
    });
    removed = Eng().AddPhase(FramePhase::Render, [&] { ran.push_back("removed"); });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first", "later"}));
}

TEST_F(FrameOrderTest, PhaseConnectionEndsItsWork) {
    int ran = 0;
    {
        ScopedConnection c = Eng().AddPhase(FramePhase::Render, [&] { ++ran; });
        Step();
    }
    Step();
    EXPECT_EQ(ran, 1);
}

}  // namespace
