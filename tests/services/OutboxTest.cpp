// The disk queue keeps every pushed event, in order, across restarts; forgets only what was sent; drops
// the oldest past its capacity; keeps refused events aside; and reads damaged files without losing the
// sound lines.

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"
#include "services/upload/Outbox.h"
#include "support/EngineFixture.h"

namespace services_testing {

using services::upload::Outbox;
using services::upload::OutboxEntry;

// Opens disk queues in a temporary folder and checks what a second queue on the same files reads
// back. PushNumbered writes the number an event is about to get into the event itself, so its text
// shows which one it is. The readers of single lines and of the state are checked alone first; the
// other tests go through sending, dropping, rejecting and damage. The data folder must be set
// before a queue is opened, which the constructor does.
class OutboxTest : public ::testing::Test {
protected:
    OutboxTest() { engine::SetDataFolder(folder.Path()); }
    // Runs before the members are destroyed, so the data folder already points elsewhere when the
    // temporary one goes.
    ~OutboxTest() override { engine::SetDataFolder(engine::DataFolder::DefaultRoot()); }

    static void PushNumbered(Outbox& outbox, int count) {
        for (int i = 0; i < count; ++i)
            outbox.Push(R"({"n":)" + std::to_string(outbox.NextSequence()) + "}");
    }
    static std::vector<uint64_t> Sequences(const Outbox& outbox) {
        std::vector<uint64_t> seqs;
        for (const OutboxEntry& e : outbox.Pending())
            seqs.push_back(e.seq);
        return seqs;
    }

    testing_support::TempFolder folder;
    engine::LogCapture logs;
};

TEST_F(OutboxTest, LinesAndStateReadOnlyInTheirForm) {
    EXPECT_TRUE(services::upload::ReadOutboxLine(R"({"seq":3,"event":{"a":1}})"));
    for (const char* bad :
         {"", "{", "[]", R"({"seq":0,"event":{}})", R"({"seq":-1,"event":{}})", R"({"seq":"3","event":{}})",
          R"({"seq":3,"event":[1]})", R"({"seq":3})", R"({"seq":3.5,"event":{}})"})
        EXPECT_FALSE(services::upload::ReadOutboxLine(bad)) << bad;
    // A sent value of 0 is accepted, since nothing may have been sent yet, while a seq of 0 is
    // refused above.
    EXPECT_TRUE(services::upload::ReadOutboxState(R"({"sent":0,"install":"0123456789abcdef"})"));
    for (const char* bad :
         {"", R"({"sent":-1,"install":"0123456789abcdef"})", R"({"sent":1,"install":"xyz"})",
          R"({"sent":1,"install":"ABCDEF0123"})", R"({"sent":1})", R"({"install":"0123abcd"})"})
        EXPECT_FALSE(services::upload::ReadOutboxState(bad)) << bad;
}

TEST_F(OutboxTest, WhatWasNotSentComesBackInOrderAfterARestart) {
    std::string install;
    {
        Outbox outbox("test", 100);
        install = outbox.InstallId();
        PushNumbered(outbox, 5);
        // MarkSent takes a count from the front, not a sequence number: 2 removes events 1 and 2,
        // and the 3 below removes 3, 4 and 5.
        outbox.MarkSent(2);
    }
    Outbox again("test", 100);
    EXPECT_EQ(again.InstallId(), install) << "the install id stays, so insert ids stay unique";
    EXPECT_EQ(Sequences(again), (std::vector<uint64_t>{3, 4, 5}));
    EXPECT_EQ(again.NextSequence(), 6u);
    again.MarkSent(3);
    // Opened while the queue before it still exists, so MarkSent must have reached the disk at
    // once and not on destruction.
    Outbox emptied("test", 100);
    EXPECT_TRUE(emptied.Empty());
    EXPECT_EQ(emptied.NextSequence(), 6u) << "numbers are never given twice";
}

TEST_F(OutboxTest, PastItsCapacityTheOldestGoes) {
    Outbox outbox("test", 3);
    PushNumbered(outbox, 5);
    EXPECT_EQ(Sequences(outbox), (std::vector<uint64_t>{3, 4, 5}));
    EXPECT_EQ(outbox.Dropped(), 2u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "dropping the oldest"));
    Outbox again("test", 3);
    EXPECT_EQ(Sequences(again), (std::vector<uint64_t>{3, 4, 5}));
}

TEST_F(OutboxTest, RefusedEventsAreKeptAside) {
    Outbox outbox("test", 10);
    PushNumbered(outbox, 3);
    // Also a count from the front: events 1 and 2 leave the queue and go to the rejected file in
    // order, in the same form as queue lines.
    outbox.Reject(2);
    EXPECT_EQ(Sequences(outbox), (std::vector<uint64_t>{3}));
    const auto rejected = engine::Data().Read(outbox.RejectedFile());
    ASSERT_TRUE(rejected);
    EXPECT_EQ(*rejected, "{\"seq\":1,\"event\":{\"n\":1}}\n{\"seq\":2,\"event\":{\"n\":2}}\n");
}

TEST_F(OutboxTest, DamagedFilesLoseOnlyTheDamagedLines) {
    {
        Outbox outbox("test", 10);
        PushNumbered(outbox, 2);
    }
    // A torn last line (a crash in the middle of a write), a copy of an earlier line and a damaged state.
    ASSERT_TRUE(engine::Data().AppendLine("outbox/test.jsonl", R"({"seq":1,"event":{"n":1}})"));
    ASSERT_TRUE(engine::Data().AppendLine("outbox/test.jsonl", R"({"seq":3,"event":{"n":3}})"));
    const std::string torn = *engine::Data().Read("outbox/test.jsonl") + R"({"seq":4,"ev)";
    ASSERT_TRUE(engine::Data().Write("outbox/test.jsonl", torn));
    ASSERT_TRUE(engine::Data().Write("outbox/test.state.json", "not json"));
    Outbox again("test", 10);
    // The copy of 1 is skipped without counting as damage, 3 is taken as a new event, and only the
    // torn 4 is counted. Nothing had been sent before the state was damaged, so the whole queue is
    // expected back.
    EXPECT_EQ(Sequences(again), (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "1 damaged line(s)"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "is damaged"));
}

}  // namespace services_testing
