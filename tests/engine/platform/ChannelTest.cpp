/*
 * Checks that work handed to a MainThreadChannel waits in a queue until a later engine frame runs
 * it. The fixture binds one channel to the test engine, so calling Step is what drives delivery.
 * Messages take the same route: the object is looked up by name at delivery, and its receiver
 * components are then given the method and the text. A name with no object, or an object with no
 * receiver, ends in a warning.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/MainThreadChannel.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

struct Receiver : engine::Behaviour, engine::IMessageReceiver {
    TITAN_CLASS(Receiver)
public:
    std::vector<std::string> got;
    void OnMessage(std::string_view method, std::string_view text) override {
        got.push_back(std::string(method) + ":" + std::string(text));
    }
};

struct Poster : engine::Behaviour {
    TITAN_CLASS(Poster)
public:
    engine::MainThreadChannel* channel = nullptr;
    std::vector<uint64_t>* deliveredAt = nullptr;
    bool posted = false;
    void OnUpdate() override {
        if (posted)
            return;
        posted = true;
        // The closure takes a copy of the list's pointer and not of this component, so it does not
        // need the component to exist when it runs.
        auto* at = deliveredAt;
        channel->Post([at] { at->push_back(engine::Engine::Current().GetTime().frameCount); });
    }
};
class ChannelTest : public EngineTest {
protected:
    engine::MainThreadChannel channel{Eng()};
};

TEST_F(ChannelTest, PostedWorkRunsInALaterFrameInOrder) {
    std::vector<std::string> ran;
    Step();
    channel.Post([&] { ran.push_back("a"); });
    channel.Post([&] {
        ran.push_back("b");
        // Posting during delivery must not extend the batch being delivered: the new entry is
        // absent after this frame and appears after the next, which also keeps work that reposts
        // itself from holding up a frame.
        channel.Post([&] { ran.push_back("posted during delivery"); });
    });
    EXPECT_TRUE(ran.empty());
    const uint64_t posted = Eng().GetTime().frameCount;
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Eng().GetTime().frameCount, posted + 1);
    Step();
    EXPECT_EQ(ran.back(), "posted during delivery");
}

TEST_F(ChannelTest, WorkPostedInsideAFrameWaitsForTheNextOne) {
    std::vector<uint64_t> deliveredAt;
    auto* poster = Make("Poster")->AddComponent<Poster>();
    poster->channel = &channel;
    poster->deliveredAt = &deliveredAt;
    Step();
    // The component posted during the update of this very frame, so its work is due exactly one
    // frame later.
    const uint64_t postFrame = Eng().GetTime().frameCount;
    EXPECT_TRUE(deliveredAt.empty());
    Step();
    ASSERT_EQ(deliveredAt.size(), 1u);
    EXPECT_EQ(deliveredAt[0], postFrame + 1);
}

TEST_F(ChannelTest, MessagesReachTheReceiversOfTheNamedObject) {
    auto* target = Make("MoPubManager");
    auto* first = target->AddComponent<Receiver>();
    auto* second = target->AddComponent<Receiver>();
    channel.SendMessage("MoPubManager", "EmitSdkInitializedEvent", "{\"adUnitId\":\"x\"}");
    channel.SendMessage("Nobody", "Anything", "");
    Make("Plain");
    channel.SendMessage("Plain", "Anything", "");
    EXPECT_TRUE(first->got.empty());
    Step();
    EXPECT_EQ(first->got, std::vector<std::string>{"EmitSdkInitializedEvent:{\"adUnitId\":\"x\"}"});
    EXPECT_EQ(second->got, first->got);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "no object named 'Nobody'"));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "'Plain' has no receiver"));
}

TEST_F(ChannelTest, AMessageForAnObjectDestroyedMeanwhileIsDropped) {
    auto* target = Make("Target");
    target->AddComponent<Receiver>();
    channel.SendMessage("Target", "Ping", "1");
    // The message is already queued when its target is destroyed. Because the name is resolved at
    // delivery, the result is the same warning as for a name that never existed.
    engine::Destroy(target);
    Step(2);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "no object named 'Target'"));
}

TEST_F(ChannelTest, OtherThreadsMayPost) {
    // A plain int is enough here: the worker only posts, and the increments run inside Step on the
    // test's thread.
    int delivered = 0;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            channel.Post([&] { ++delivered; });
    });
    worker.join();
    EXPECT_EQ(delivered, 0);
    Step(2);
    EXPECT_EQ(delivered, 100);
    EXPECT_EQ(channel.PendingCount(), 0u);
}

}  // namespace
