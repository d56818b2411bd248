// Events wait on disk while the server refuses or cannot take them, survive a restart of the game, and
// reach the server in order, each once, when it accepts; a server that finds a batch too large gets
// smaller ones.

#include <gtest/gtest.h>

#include <set>

#include "TestCollector.h"
#include "services/StandInWorld.h"
#include "services/upload/BatchUploader.h"

namespace services_testing {

using services::upload::BatchUploader;
using services::upload::UploadOptions;

// Runs uploaders against a local collector through refusal, restart, 503, lost network and 413,
// and compares what the collector recorded with what was queued. Uploads advance as frames are
// stepped while the collector answers on threads of its own, so tests use StepUntil where an
// answer is needed and a fixed number of frames where none should come. The collector records
// copies too, so an exact event count shows loss and duplication alike.
class BatchUploaderTest : public testing_support::StandInWorld {
protected:
    UploadOptions Options(const std::string& url) {
        UploadOptions options;
        options.url = url;
        options.apiKey = engine::Secret("AMP-API-KEY-9b8a7c");
        options.batchSize = 4;
        options.firstRetrySeconds = 0.1;
        options.maxRetrySeconds = 0.4;
        options.totalTimeoutSeconds = 5;
        return options;
    }
    // Asks done before each frame and once more after the last. The frame limit turns an upload
    // that never finishes into a failed assertion instead of a hang.
    template <typename F>
    bool StepUntil(F done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            platform->GetHttp().WaitForActivity(2);
            Step();
        }
        return done();
    }
    // The end is exclusive: (0, 10) and then (10, 12) give e0 to e11 without a gap or a repeat.
    static void EnqueueNamed(BatchUploader& uploader, int from, int to) {
        for (int i = from; i < to; ++i)
            uploader.Enqueue({{"event_type", "e" + std::to_string(i)}});
    }

    testing_support::TestCollector collector;
};

TEST_F(BatchUploaderTest, NothingIsLostWhenTheServerRefusesThenAccepts) {
    // Started once just to get a free port; the collector remembers it after Stop, so Url still
    // names it.
    const int port = collector.Start();
    collector.Stop();  // the port refuses connections from now on
    const std::string url = collector.Url();

    auto uploader = std::make_unique<BatchUploader>("amplitude", Options(url));
    EnqueueNamed(*uploader, 0, 10);
    Step(90);
    EXPECT_EQ(uploader->PendingCount(), 10u);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "failed (connection error)"));

    // The game closes and starts again while the server is still away.
    uploader.reset();
    // The old uploader is destroyed before this one opens the same queue, as in a real restart.
    uploader = std::make_unique<BatchUploader>("amplitude", Options(url));
    EXPECT_EQ(uploader->PendingCount(), 10u) << "the queue was on disk";
    EnqueueNamed(*uploader, 10, 12);

    // The server comes back, first too busy to take anything, then taking every batch.
    ASSERT_EQ(collector.Start(port), port);
    collector.SetUnavailable(true);
    ASSERT_TRUE(StepUntil([&] { return collector.Requests() >= 2; }));
    EXPECT_TRUE(collector.Events().empty());
    EXPECT_EQ(uploader->PendingCount(), 12u);
    collector.SetUnavailable(false);
    // InFlight is checked too, so no request can still add a copy while the events are counted.
    ASSERT_TRUE(StepUntil([&] { return uploader->PendingCount() == 0 && !uploader->InFlight(); }));

    const auto events = collector.Events();
    ASSERT_EQ(events.size(), 12u) << "each event once";
    std::set<std::string> insertIds;
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["event_type"], "e" + std::to_string(i)) << "in the order they were sent";
        insertIds.insert(events[i]["insert_id"].get<std::string>());
    }
    EXPECT_EQ(insertIds.size(), 12u);
    for (const auto& key : collector.ApiKeys())
        EXPECT_EQ(key, "AMP-API-KEY-9b8a7c");
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "the server answers again"));

    uploader.reset();
    EXPECT_EQ(BatchUploader("amplitude", Options(url)).PendingCount(), 0u) << "nothing is offered twice";
}

TEST_F(BatchUploaderTest, NoNetworkMeansNoTryAndNoLoss) {
    collector.Start();
    // The collector is up, so zero requests below come from the network state and not from a
    // refused connection.
    platform->GetReachability().Set(engine::NetworkReachability::NotReachable);
    BatchUploader uploader("amplitude", Options(collector.Url()));
    EnqueueNamed(uploader, 0, 3);
    Step(60);
    EXPECT_EQ(collector.Requests(), 0);
    EXPECT_TRUE(logs_.Contains("no network; 3 event(s) wait"));
    platform->GetReachability().Set(engine::NetworkReachability::ViaLocalArea);
    ASSERT_TRUE(StepUntil([&] { return uploader.PendingCount() == 0; }));
    EXPECT_EQ(collector.Events().size(), 3u);
}

TEST_F(BatchUploaderTest, ABatchTooLargeIsSplit) {
    collector.Start();
    // A full batch of 4 gets 413, which the collector answers before recording anything, so
    // refused batches leave no copies. Batches of 2 pass and that size stays, so seven events need
    // at least four of them.
    collector.SetMaxEvents(2);
    BatchUploader uploader("amplitude", Options(collector.Url()));
    EnqueueNamed(uploader, 0, 7);
    ASSERT_TRUE(StepUntil([&] { return uploader.PendingCount() == 0; }));
    EXPECT_EQ(uploader.BatchSize(), 2u);
    EXPECT_EQ(collector.Events().size(), 7u);
}

}  // namespace services_testing
