/*
 * Exercises events from subscription through raising to disconnection. The first tests use an
 * event object that owns its listeners and check what a raise does when a callback changes the
 * list under it. The later ones use a static event, whose listener list belongs to the engine that
 * is current at the time of the call, so creating or destroying an engine switches the list.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/StaticEvent.h"

using namespace engine;

namespace {

TEST(EventTest, RaisesInSubscriptionOrderOverASnapshot) {
    Event<int> event;
    std::vector<std::string> calls;
    Connection second;
    // The callback captures first and second by reference while both are still unassigned; that
    // works because it reads them only during a raise, after both subscriptions.
    Connection first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The callback goes on using its captures after this, so the callable has to stay alive
        // until it returns.
        first.Disconnect();                                       // itself
        second.Disconnect();                                      // a later one: not called in this raise
        event.Subscribe([&](int) { calls.push_back("added"); });  // from the next raise on
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "added"}));
}

TEST(EventTest, ScopedConnectionUnsubscribesAndOutlivingTheEventIsSafe) {
    int count = 0;
    // Declared outside the event's scope so that it is destroyed after the event.
    ScopedConnection outlives;
    {
        Event<> event;
        {
            ScopedConnection scoped = event.Subscribe([&] { ++count; });
            event.Raise();
        }
        event.Raise();
        EXPECT_EQ(count, 1);
        EXPECT_FALSE(event.HasListeners());
        outlives = event.Subscribe([&] { ++count; });
        EXPECT_TRUE(outlives.Connected());
    }
    EXPECT_FALSE(outlives.Connected());
    outlives.Disconnect();
}

struct TestEvents {
    static StaticEvent<int> OnValue;
};
StaticEvent<int> TestEvents::OnValue;

TEST(StaticEventTest, EachEngineHasItsOwnListenersAndTheyGoWithIt) {
    std::vector<std::string> heard;
    auto a = std::make_unique<Engine>();
    ScopedConnection inA =
        TestEvents::OnValue.Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
    TestEvents::OnValue.Raise(1);
    {
        Engine b;  // the current engine while it lives
        EXPECT_FALSE(TestEvents::OnValue.HasListeners());
        // The returned connection is dropped, which does not unsubscribe: only a ScopedConnection
        // does that.
        TestEvents::OnValue.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
        TestEvents::OnValue.Raise(2);
    }
    TestEvents::OnValue.Raise(3);  // a again; b's listener went with b
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b2", "a3"}));

    a.reset();
    EXPECT_FALSE(inA.Connected());
    Engine c;
    EXPECT_EQ(TestEvents::OnValue.ListenerCount(), 0u);
    TestEvents::OnValue.Raise(4);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(StaticEventTest, WithoutAnEngineListenersShareOneList) {
    // The shared list is used only while no engine is current, so an engine left over from
    // elsewhere would spoil the test.
    ASSERT_EQ(Engine::TryCurrent(), nullptr);
    int count = 0;
    ScopedConnection c = TestEvents::OnValue.Subscribe([&](int) { ++count; });
    TestEvents::OnValue.Raise(1);
    {
        Engine e;
        TestEvents::OnValue.Raise(2);  // not heard: the engine has its own list
    }
    TestEvents::OnValue.Raise(3);
    EXPECT_EQ(count, 2);
}

}  // namespace
