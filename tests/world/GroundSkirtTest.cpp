// The land beyond a level's ground takes the ground's colour, the one the level gave it, so a sand
// level's horizon is sand too.

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "world/GroundSkirt.h"

namespace {

using world_testing::WorldTest;

TEST_F(WorldTest, TheGroundSkirtTakesTheGroundsColourAtStart) {
    engine::SceneObject* ground = Make("Ground");
    auto* land = ground->AddComponent<engine::MeshRenderer>();
    land->_color = {0.36f, 0.56f, 0.3f, 1};
    engine::SceneObject* skirt = Make("Skirt", ground);
    auto* far = skirt->AddComponent<engine::MeshRenderer>();
    far->_color = land->_color;
    skirt->AddComponent<game::GroundSkirt>();
    land->_color = {0.86f, 0.77f, 0.5f, 1};  // the level's override, after the template's colour
    Step();
    EXPECT_EQ(far->_color, land->_color);
}

}  // namespace
