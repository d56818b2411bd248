// Routines: every wait, nesting, and the ways a routine ends.

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Host : Behaviour {
    TITAN_CLASS(Host)
};

// Counts once when started and once for each frame it is resumed in. It never ends by itself, so
// it runs until it is stopped or its host goes.
Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

// Takes 0.5 s of game time and then 0.25 s of real time, 45 frames in all at normal speed, and
// leaves three entries.
Routine Steps(std::vector<std::string>* log) {
    log->push_back("start");
    co_await WaitForSeconds(0.5);
    log->push_back("after 0.5 s");
    co_await WaitForRealSeconds(0.25);
    log->push_back("after 0.25 s real");
}

class RoutineTest : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override { host = Make("Host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, BodyRunsSynchronouslyToItsFirstWait) {
    int frames = 0;
    // The first count happens inside StartRoutine, before any frame, so three frames bring it to
    // four.
    host->StartRoutine(CountFrames(&frames));
    EXPECT_EQ(frames, 1);
    Step(3);
    EXPECT_EQ(frames, 4);
}

TEST_F(RoutineTest, SecondsFollowGameTimeAndRealSecondsIgnoreTheTimeScale) {
    std::vector<std::string> log;
    RoutineHandle h = host->StartRoutine(Steps(&log));
    Step(29);
    EXPECT_EQ(log.size(), 1u);
    Step(1);
    EXPECT_EQ(log.back(), "after 0.5 s") << "frame 30 is at exactly 0.5 s";
    // Game time stands still from here on, so only a wait on real time can end. It began in frame
    // 30 and needs 15 more frames of 1/60 s.
    Time::SetTimeScale(0);
    Step(14);
    EXPECT_EQ(log.size(), 2u);
    Step(1);
    EXPECT_EQ(log.back(), "after 0.25 s real") << "15 frames of 1/60 s of real time";
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitUntilChecksAtOnceThenOncePerFrame) {
    bool flag = true;
    int resumed = 0;
    // The lambda captures nothing and takes pointers as parameters: parameters are copied into the
    // coroutine's frame, whereas captures stay in the lambda object, which may be gone when the
    // routine resumes.
    auto body = [](bool* f, int* r) -> Routine {
        co_await WaitUntil([f] { return *f; });
        ++*r;
        *f = false;
        co_await WaitUntil([f] { return *f; });
        ++*r;
    };
    host->StartRoutine(body(&flag, &resumed));
    EXPECT_EQ(resumed, 1) << "an already true condition does not wait";
    // The routine cleared the flag itself and now waits on its second condition, which is false in
    // all five frames.
    Step(5);
    EXPECT_EQ(resumed, 1);
    flag = true;
    Step();
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, ConditionsOverFrameLocalsKeepThemIntact) {
    // The two forms Routine.h recommends for conditions that use non-trivial locals.
    auto body = [](std::shared_ptr<int> shared, long* countAfter) -> Routine {
        std::shared_ptr<int> local = shared;
        // Capturing by reference works because local lives in the coroutine's frame, which stays
        // in place while the routine is suspended.
        co_await WaitUntil([&] { return *local > 0; });
        auto reachedTwo = [local] {
            return *local > 1;
        };
        // Here the lambda holds its own share and the wait copies the lambda, so each of the two
        // adds one to the use count.
        co_await WaitUntil(reachedTwo);
        *countAfter = local.use_count();
    };
    auto shared = std::make_shared<int>(0);
    long countAfter = 0;
    host->StartRoutine(body(shared, &countAfter));
    *shared = 1;
    Step(2);
    *shared = 2;
    Step(2);
    EXPECT_EQ(countAfter, 5)
        << "the test's, the parameter, the local, the named lambda and the wait's copy of it";
    // The ended routine has released its frame with every copy in it, leaving only the test's own
    // pointer.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheOuterOne) {
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>* l) -> Routine {
        l->push_back("inner start");
        co_await NextFrame();
        l->push_back("inner end");
    };
    auto outer = [inner](std::vector<std::string>* l) -> Routine {
        l->push_back("outer start");
        // Awaiting a routine starts it at once, so its first entry is written before StartRoutine
        // returns. When it ends, the outer one goes on in the same frame, without waiting for
        // another.
        co_await inner(l);
        l->push_back("outer end");
    };
    host->StartRoutine(outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesWhenItEnds) {
    std::vector<std::string> log;
    RoutineHandle first = host->StartRoutine(Steps(&log));
    auto waiter = [](RoutineHandle other, std::vector<std::string>* l) -> Routine {
        co_await other;
        l->push_back("waiter");
    };
    host->StartRoutine(waiter(first, &log));
    // The first routine needs 0.75 s; the rest leaves a few frames for the waiter to be resumed.
    // Three entries from Steps and one from the waiter make four.
    StepSeconds(0.5 + 0.25 + 0.05);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log.back(), "waiter");
}

// Each case ends the host in another way, directly or through an object above it, and in each the
// routine must stop although its body loops forever.
TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    struct Case {
        const char* what;
        std::function<void(EngineTest&, Host*)> end;
    };
    const Case cases[] = {
        {"host disabled",
         [](EngineTest&, Host* h) {
             h->SetEnabled(false);
         }},
        {"object deactivated",
         [](EngineTest&, Host* h) {
             h->Object()->SetActive(false);
         }},
        {"parent deactivated",
         [](EngineTest&, Host* h) {
             // the host is made a child below
             h->Object()->Parent()->SetActive(false);
         }},
        {"host destroyed",
         [](EngineTest& t, Host* h) {
             engine::Destroy(h);
         }},
        {"object destroyed",
         [](EngineTest& t, Host* h) {
             engine::Destroy(h->Object());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* parent = Make("Parent");
        Host* h = Make("Child", parent)->AddComponent<Host>();
        int frames = 0;
        RoutineHandle r = h->StartRoutine(CountFrames(&frames));
        Step();
        c.end(*this, h);
        Step(3);
        // The count is 2 when the host is ended. Disabling stops the routine right away, but
        // destruction waits for the end of the frame, so the routine may be resumed once more and
        // reach 3.
        EXPECT_LE(frames, 3);
        EXPECT_FALSE(r.IsRunning());
    }
}

TEST_F(RoutineTest, StopByHandleAndSelfStopAtTheNextWait) {
    int frames = 0;
    RoutineHandle r = host->StartRoutine(CountFrames(&frames));
    r.Stop();
    // Stopping a routine that has already ended does nothing, and neither does stopping through an
    // empty handle, as below.
    r.Stop();
    Step(2);
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(r.IsRunning());
    RoutineHandle().Stop();

    std::vector<std::string> log;
    // Takes a pointer to the handle because the handle does not exist until StartRoutine returns.
    // The body runs up to its first wait before that, so it must not touch the handle until the
    // wait is over.
    auto selfStopping = [](RoutineHandle* self, std::vector<std::string>* l) -> Routine {
        co_await NextFrame();
        // A running coroutine cannot be destroyed from within, so this only asks for the stop, and
        // the next wait carries it out.
        self->Stop();
        l->push_back("still runs until its next wait");
        co_await NextFrame();
        l->push_back("never");
    };
    RoutineHandle self;
    self = host->StartRoutine(selfStopping(&self, &log));
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"still runs until its next wait"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, InactiveHostRefusesToStartARoutine) {
    host->SetEnabled(false);
    int frames = 0;
    RoutineHandle r = host->StartRoutine(CountFrames(&frames));
    // Zero shows that the body did not even run to its first wait, unlike a normal start, which
    // counts one at once.
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_TRUE(logs_.Contains(LogLevel::Warning, "Routine not started"));
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyWereStarted) {
    std::vector<int> order;
    auto mark = [](std::vector<int>* o, int id) -> Routine {
        for (;;) {
            co_await NextFrame();
            o->push_back(id);
        }
    };
    for (int i = 0; i < 4; ++i)
        host->StartRoutine(mark(&order, i));
    Step(2);
    // The second round repeats the order, so waiting again does not change a routine's place among
    // the others.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

}  // namespace
