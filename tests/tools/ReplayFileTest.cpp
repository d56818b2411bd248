// The replay file: what is written reads back the same, and a damaged or foreign file is refused with
// its line.

#include <gtest/gtest.h>

#include "tools/Replay.h"

namespace {

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    tools::Replay replay;
    // Needs more than 32 bits, so a seed read as a plain int would come back changed.
    replay.seed = 12345678901234ull;
    replay.level = 3;
    replay.scene = "Forest2";
    // The second value holds a space, so a setting has to be read to the end of its line and not
    // to the next blank.
    replay.settings = {"debug.taps_verbose=true", "some.text=two words"};
    // Two inputs share frame 5, which is allowed, and must keep their order, or the finger would
    // lift before it lands. 1/3 has no finite binary or decimal form, so the text needs enough
    // digits to restore the same float.
    replay.inputs = {{5, {engine::PointerEvent::Type::Down, {360.25f, 690.125f}, 0}},
                     {5, {engine::PointerEvent::Type::Up, {360.25f, 690.125f}, 0}},
                     {130, {engine::PointerEvent::Type::Move, {1.0f / 3.0f, 2.5f}, 1}}};
    // The hashes cover the full unsigned 64-bit range: a small value and the largest one, which a
    // signed read would refuse or clamp.
    replay.hashes = {{60, 0x9f1c0d2e3a4b5c6dull}, {120, 1}, {180, 0xffffffffffffffffull}};
    replay.endFrame = 200;
    std::string error;
    const auto back = tools::Replay::FromText(replay.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, replay.seed);
    EXPECT_EQ(back->level, replay.level);
    EXPECT_EQ(back->scene, replay.scene);
    EXPECT_EQ(back->settings, replay.settings);
    ASSERT_EQ(back->inputs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->inputs[i].frame, replay.inputs[i].frame);
        EXPECT_EQ(back->inputs[i].event.type, replay.inputs[i].event.type);
        EXPECT_EQ(back->inputs[i].event.pointerId, replay.inputs[i].event.pointerId);
        // Every bit of the position: a tap a hair off may hit another object.
        EXPECT_EQ(back->inputs[i].event.position, replay.inputs[i].event.position);
    }
    ASSERT_EQ(back->hashes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->hashes[i].frame, replay.hashes[i].frame);
        EXPECT_EQ(back->hashes[i].hash, replay.hashes[i].hash);
    }
    EXPECT_EQ(back->endFrame, 200);
}

TEST(ReplayFileTest, ADamagedFileIsRefusedWithItsLine) {
    const std::string head = "titan-replay 1\nseed 1\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 0: expected \"titan-replay 1\" first"},
        {"not a replay\n", "line 1: expected \"titan-replay 1\" first"},
        {"titan-replay 2\n", "line 1: replay version 2 is not known"},
        {head + "input 5 down 0 1 2\n", "no \"end\" line"},
        {head + "input 5 sideways 0 1 2\nend 9\n", "line 3: unknown pointer event \"sideways\""},
        {head + "input 0 down 0 1 2\nend 9\n", "line 3: expected \"input"},
        {head + "input 9 down 0 1 2\ninput 5 up 0 1 2\nend 9\n", "line 4: inputs must come in frame order"},
        {head + "hash 60 zz\nend 90\n", "line 3: expected \"hash frame hex\""},
        {head + "hash 60 1\nhash 60 2\nend 90\n", "line 4: hashes must come in frame order"},
        {head + "level 0\nend 9\n", "line 3: expected \"level N\""},
        {head + "set novalue\nend 9\n", "line 3: expected \"set key=value\""},
        {head + "teleport 5\nend 9\n", "line 3: unknown record \"teleport\""},
        {head + "end 9\ninput 5 down 0 1 2\n", "line 4: nothing may follow \"end\""},
        {head + "input 50 down 0 1 2\nend 9\n", "a record lies past the end frame"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(tools::Replay::FromText(c.text, error)) << c.text;
        // The expected text is a part of the message, so a case can name just the piece that
        // matters.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
