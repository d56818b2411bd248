#include <gtest/gtest.h>

#include "engine/core/Event.h"

using namespace engine;

namespace {

TEST(EventTest, RaisesInSubscriptionOrderOverASnapshot) {
    Event<int> event;
    std::vector<std::string> calls;
    Connection second;
    Connection first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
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

}  // namespace
