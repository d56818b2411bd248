/*
 * Prepares a world in which the kinds can be built from their real templates. The constructor
 * registers the engine's and the game's classes first, because templates name their components as
 * strings, then opens the assets folder and lays the ground. After that a test calls PlaceObject,
 * which builds a template and moves its root into place.
 */
#include "KindsFixture.h"

#include "engine/anim/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Registration.h"
#include "engine/nav/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Registration.h"
#include "engine/render/Registration.h"
#include "flow/Registration.h"
#include "world/Registration.h"
#include "world/explosives/Registration.h"
#include "world/trees/Registration.h"
#include "world/water/Registration.h"

namespace world_testing {

KindsTest::KindsTest() {
    engine::ClassRegistry& registry = engine::ClassRegistry::Global();
    engine::RegisterCoreClasses(registry);
    engine::RegisterPhysicsClasses(registry);
    engine::RegisterNavClasses(registry);
    engine::RegisterAnimClasses(registry);
    engine::RegisterFxClasses(registry);
    engine::RegisterRenderClasses(registry);
    game::RegisterFlowClasses(registry);
    game::RegisterWorldClasses(registry);
    game::RegisterTreesClasses(registry);
    game::RegisterExplosivesClasses(registry);
    game::RegisterWaterClasses(registry);
    library = std::make_unique<engine::AssetLibrary>(testing_support::SourceDir() + "/assets");
    ground = Make("Ground");
    ground->SetLayer(10);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    // The box is 0.2 thick with its centre at -0.1, so its top lies at height 0.
    box->SetSize({100, 0.2f, 100});
    box->SetCenter({0, -0.1f, 0});
}

void KindsTest::TearDown() {
    WorldTest::TearDown();
    library.reset();
}

engine::SceneObject* KindsTest::PlaceObject(const std::string& templatePath, const engine::Vec3& position) {
    engine::SceneObject* o = engine::Instantiate(templatePath);
    // ASSERT_NE cannot be used in a function that returns a value, so a missing template fails the
    // test here and the caller gets null.
    EXPECT_NE(o, nullptr) << templatePath;
    if (o)
        o->SetPosition(position);
    return o;
}

}  // namespace world_testing
