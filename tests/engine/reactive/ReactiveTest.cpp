/*
 * Tests the reactive types and their link to the frame loop. Properties, subjects and singles push
 * values to subscribers during the call that changes them, and a Disposable ends a subscription.
 * Timers, EveryUpdate and routines depend on frames instead, so those tests use the engine fixture
 * and advance it with Step. Dropping a Disposable does not end what it stands for; disposing it,
 * or destroying a DisposableBag that holds it, does.
 */
#include <gtest/gtest.h>

#include "engine/reactive/Await.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Timer.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

TEST(ReactivePropertyTest, SubscribersGetTheCurrentValueThenEachChange) {
    ReactiveProperty<float> progress(0.f);
    std::vector<float> seen;
    Disposable d = progress.Subscribe([&](float v) { seen.push_back(v); });
    progress.SetValue(0.25f);
    progress.SetValue(0.25f);  // same value: not told again
    progress = 1.f;
    // The first 0 comes from subscribing, and 0.25 appears once although it was set twice.
    EXPECT_EQ(seen, (std::vector<float>{0.f, 0.25f, 1.f}));
    d.Dispose();
    progress.SetValue(0.5f);
    EXPECT_EQ(seen.size(), 3u);
    ReadOnlyReactiveProperty<float> view = progress.AsReadOnly();
    EXPECT_EQ(view.Value(), 0.5f);
}

TEST(ReactivePropertyTest, WhereAndFirstTakeTheFirstMatchingValue) {
    ReactiveProperty<bool> canHide(false);
    int calls = 0;
    bool completed = false;
    Disposable d = canHide.AsObservable()
                       .Where([](bool v) { return v; })
                       .First()
                       .Subscribe([&](bool) { ++calls; }, [&] { completed = true; });
    // The current value false is offered on subscribing but stopped by the filter, so First is
    // still waiting.
    EXPECT_EQ(calls, 0);
    canHide = true;
    canHide = false;
    canHide = true;
    // First completes on the first true; the second true finds the subscription ended.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(completed);

    // Already true when subscribing: told at once, and the subscription ends by itself.
    int again = 0;
    canHide.AsObservable().Where([](bool v) { return v; }).First().Subscribe([&](bool) { ++again; });
    canHide = false;
    canHide = true;
    EXPECT_EQ(again, 1);
}

TEST(SubjectTest, ObserversMayDisposeThemselvesAndOthersWhileTold) {
    Subject<int> subject;
    std::vector<std::string> seen;
    // Declared ahead of the first observer, whose callback captures it by reference; it is filled
    // in before any value is sent.
    Disposable second;
    Disposable first = subject.Subscribe([&](int v) {
        seen.push_back("first " + std::to_string(v));
        // The second observer has not yet been told the current value and must miss it, while the
        // third still gets it.
        second.Dispose();
        first.Dispose();
    });
    second = subject.Subscribe([&](int v) { seen.push_back("second " + std::to_string(v)); });
    Disposable third = subject.AsObservable().Select([](int v) { return v * 10; }).Subscribe([&](int v) {
        seen.push_back("third " + std::to_string(v));
    });
    subject.OnNext(1);
    subject.OnNext(2);
    // The value 1 reaches the first and third observers, and 2 the third alone; Select multiplies
    // by ten.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "third 10", "third 20"}));
    bool completed = false;
    subject.OnCompleted();
    subject.OnNext(3);
    // Subscribing to a finished subject reports completion at once. The 3 sent after the end
    // reached nobody, so the list stays at three entries.
    subject.Subscribe([](int) {}, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(SubjectTest, SubscriptionsMayOutliveTheirSource) {
    Disposable d;
    {
        Subject<int> subject;
        // The subject dies at the end of this scope, so the later Dispose must not reach into it.
        d = subject.Subscribe([](int) {});
    }
    d.Dispose();  // harmless
    EXPECT_TRUE(d.IsDisposed());
}

TEST(SingleTest, AResultArrivesOnceForEarlyAndLateSubscribers) {
    Single<bool> result;
    std::vector<std::string> seen;
    result.Subscribe([&](bool v) { seen.push_back(std::string("early ") + (v ? "true" : "false")); },
                     [&] { seen.push_back("early done"); });
    EXPECT_FALSE(result.IsDone());
    result.Complete(true);
    result.Complete(false);  // the first value stays
    result.Subscribe([&](bool v) { seen.push_back(std::string("late ") + (v ? "true" : "false")); });
    // The early subscriber is told the value and then the end. The late one gets the stored true,
    // not the rejected false.
    EXPECT_EQ(seen, (std::vector<std::string>{"early true", "early done", "late true"}));
    EXPECT_EQ(Single<int>::Just(4).Value(), 4);
}

TEST(DisposableBagTest, EndsEverythingItHolds) {
    Subject<int> subject;
    int calls = 0;
    {
        DisposableBag bag;
        bag += subject.Subscribe([&](int) { ++calls; });
        bag += subject.Subscribe([&](int) { ++calls; });
        // One value reaches both subscriptions, which makes two calls; leaving the scope destroys
        // the bag and ends both.
        subject.OnNext(1);
    }
    subject.OnNext(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(subject.HasObservers());
}

class TimerTest : public EngineTest {};

TEST_F(TimerTest, AGameTimeTimerFiresInTheFrameItsTimeIsReached) {
    // Frames are 1/60 s: a timer of 0.5 s started before frame 1 fires in frame 30 (time 0.5).
    uint64_t firedAt = 0;
    StartTimer(0.5,
               [&] { firedAt = Eng().GetTime().frameCount; });  // the Disposable is dropped: it still runs
    Step(29);
    EXPECT_EQ(firedAt, 0u);
    Step();
    EXPECT_EQ(firedAt, 30u);
    // Another 60 frames are twice the timer's length, so a repeating timer would change firedAt.
    Step(60);
    EXPECT_EQ(firedAt, 30u);
}

TEST_F(TimerTest, ADisposedTimerNeverFiresAndAZeroTimerWaitsForTheNextFrame) {
    bool cancelled = false, zero = false;
    Disposable d = StartTimer(0.1, [&] { cancelled = true; });
    StartTimer(0, [&] { zero = true; });
    // Even a zero delay does not run the callback inside StartTimer; it comes with the next frame.
    EXPECT_FALSE(zero);
    Step();
    EXPECT_TRUE(zero);
    d.Dispose();
    // The timer was due after 6 frames of 1/60 s and was disposed after one, so 30 more leave
    // ample time for a wrong call.
    Step(30);
    EXPECT_FALSE(cancelled);
}

TEST_F(TimerTest, GameTimeStopsWithTheTimeScaleRealTimeDoesNot) {
    bool game = false, real = false;
    Time::SetTimeScale(0);
    StartTimer(
        0.25, [&] { game = true; }, TimerClock::Game);
    StartTimer(
        0.25, [&] { real = true; }, TimerClock::Real);
    // Thirty frames are 0.5 s, twice the delay, yet game time has not moved at scale 0.
    Step(30);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // Game time starts moving now, and 15 frames of 1/60 s are exactly the 0.25 s still owed.
    Step(15);
    EXPECT_TRUE(game);
}

TEST_F(TimerTest, TimerStreamsAndEveryUpdate) {
    // The ad manager's cooldown: a new timer replaces the old one.
    bool cooldown = true;
    Disposable timer = Timer(0.5).Subscribe([&](int64_t) { cooldown = false; });
    Step(10);
    // Ended here, the first timer cannot clear the flag at frame 30, its own due time.
    timer.Dispose();
    timer = Timer(0.5).Subscribe([&](int64_t) { cooldown = false; });
    Step(25);
    EXPECT_TRUE(cooldown);  // 35 frames in, but the second timer started at frame 10
    // The second timer needs 30 frames from frame 10, so it is due at frame 40, which these five
    // reach.
    Step(5);
    EXPECT_FALSE(cooldown);

    int frames = 0;
    // The callback captures the variable it is assigned to. That works because it first uses it in
    // the third frame, long after the assignment.
    Disposable every = EveryUpdate([&] {
        if (++frames == 3)
            every.Dispose();  // the per-frame check ends itself
    });
    Step(10);
    EXPECT_EQ(frames, 3);
}

// An empty component that exists to own the routine.
struct Host : Behaviour {
    TITAN_CLASS(Host)
};

// The handles are taken by value because the routine outlives the call that creates it: a
// reference to the temporary from AsReadOnly would dangle after the first wait. The log is a plain
// pointer, so the caller must keep the vector alive.
Routine AwaitBoth(Single<bool> result, ReadOnlyReactiveProperty<float> progress,
                  std::vector<std::string>* log) {
    co_await WaitForSingle(result);
    // The value is dereferenced only after the wait, when the result is known to be there.
    log->push_back(std::string("result ") + (*result.Value() ? "true" : "false"));
    co_await WaitForValue(progress, [](float v) { return v >= 1.f; });
    log->push_back("progress full");
}

TEST_F(TimerTest, RoutinesAwaitSingleResultsAndValues) {
    auto* host = Make("Host")->AddComponent<Host>();
    Single<bool> result;
    ReactiveProperty<float> progress(0.f);
    std::vector<std::string> log;
    host->StartRoutine(AwaitBoth(result, progress.AsReadOnly(), &log));
    Step(3);
    EXPECT_TRUE(log.empty());
    result.Complete(true);
    // Completing the result does not by itself count as progress in the routine; the test gives it
    // a frame to resume and reach the second wait.
    Step();
    progress = 0.5f;
    Step();
    // 0.5 is below the limit of 1, so the routine stays at its second wait and adds nothing.
    EXPECT_EQ(log, std::vector<std::string>{"result true"});
    progress = 1.f;
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"result true", "progress full"}));
}

}  // namespace
