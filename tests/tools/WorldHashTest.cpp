// The world-state hash sees what changes play and looks past what only draws, so a recording stays valid
// when a template's looks are redrawn.

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "tools/WorldHash.h"

namespace {

class WorldHashTest : public testing_support::EngineTest {};

TEST_F(WorldHashTest, ADrawnOnlyObjectLeavesTheHashAndAMovedPlayingOneChangesIt) {
    engine::SceneObject* stone = Make("Stone");
    Make("Grip", stone);
    const uint64_t before = tools::WorldStateHash(Eng());

    engine::SceneObject* look = Make("Moss", stone);
    look->AddComponent<engine::MeshRenderer>();
    look->SetLocalPosition({0.4f, 0.2f, 0});
    EXPECT_EQ(tools::WorldStateHash(Eng()), before);

    stone->SetLocalPosition({0, 0, 0.01f});
    EXPECT_NE(tools::WorldStateHash(Eng()), before);
}

}  // namespace
