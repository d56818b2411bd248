/*
 * Sets up a small world for the Titan's tests: registered classes, named layers, an asset library
 * and a flat ground, to which a test adds a Titan, bodies and upgrades. BuildTitan comes first in
 * most tests, since it fills the shared titan pointer and brings the camera that TapAt needs. A
 * tap turns a world point into a screen point through the main camera and raises the same event
 * the game screen would. The objects made here carry a solid box and a larger trigger, so both
 * taps and area hits can find them.
 */
#include "TitanFixture.h"

#include <cstdlib>

#include "engine/anim/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Registration.h"
#include "engine/ui/Registration.h"
#include "flow/Registration.h"
#include "titan/Registration.h"
#include "titan/upgrades/Registration.h"
#include "titan/upgrades/TitanUpgradesController.h"
#include "vocabulary/GameScreenEvents.h"
#include "world/Registration.h"
#include "world/SandboxObjects.h"

namespace titan_testing {

using namespace engine;

// Classes are registered before any template is loaded, because templates name their components by
// class and the registry has to know them by then.
TitanTest::TitanTest() {
    ClassRegistry& registry = ClassRegistry::Global();
    RegisterCoreClasses(registry);
    RegisterPhysicsClasses(registry);
    RegisterFxClasses(registry);
    RegisterRenderClasses(registry);
    RegisterAnimClasses(registry);
    RegisterUiClasses(registry);
    game::RegisterFlowClasses(registry);
    game::RegisterUpgradeClasses(registry);
    game::RegisterWorldClasses(registry);
    game::RegisterTitanClasses(registry);
    ProjectSettings& project = Eng().MutableProject();
    // These slots are the layer numbers that names are looked up by. The ground below uses slot 10
    // directly, so that number and the Static entry must stay in step.
    project.layerNames[2] = "Ignore Raycast";
    project.layerNames[8] = "Interactable";
    project.layerNames[9] = "InteractableInternal";
    project.layerNames[10] = "Static";
    library = std::make_unique<AssetLibrary>(testing_support::SourceDir() + "/assets");
    ground = Make("Ground");
    ground->SetLayer(10);
    auto* box = ground->AddComponent<BoxCollider>();
    // 0.2 thick and centred 0.1 below zero, so the walkable surface is exactly y = 0. Heights in
    // the tests, such as 0.6 for a crate of 1.2, count on this.
    box->SetSize({100, 0.2f, 100});
    box->SetCenter({0, -0.1f, 0});
}

// The base class tears down first, while the library is still alive; the assets go only after
// that.
void TitanTest::TearDown() {
    FlowTest::TearDown();
    library.reset();
}

// Loads the Titan from its template and runs one frame. A failed load marks the test as failed but
// does not stop it, and the result is then null.
game::TitanController* TitanTest::BuildTitan() {
    DataErrors errors;
    InstantiateOptions options;
    options.scene = &MainScene();
    SceneObject* o = InstantiateTemplate(Eng(), *library, "templates/titan/Titan.json", options, errors);
    EXPECT_NE(o, nullptr) << errors.Size();
    titan = o ? o->GetComponent<game::TitanController>() : nullptr;
    Step();  // starts: the camera controller records the rig's pose
    return titan;
}

// Kinematic, so the body stays where the test puts it instead of falling. The trigger sits on a
// child object and is 0.2 larger on each side: a body of 1.2 gets a trigger of 1.6.
void TitanTest::AddBody(SceneObject* o, const Vec3& size) {
    auto* body = o->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    o->AddComponent<BoxCollider>()->SetSize(size);
    SceneObject* trigger = Make("HitTrigger", o);
    auto* box = trigger->AddComponent<BoxCollider>();
    box->SetSize(size + Vec3(0.4f));
    box->SetTrigger(true);
}

SceneObject* TitanTest::MakeCrate(const std::string& name, const Vec3& position) {
    SceneObject* o = Make(name);
    o->SetPosition(position);
    AddBody(o, Vec3(1.2f));
    o->AddComponent<game::SandboxCrate>();
    return o;
}

// The box is 2 high, so a centre at y = 1 stands the target on the ground.
SceneObject* TitanTest::MakeTarget(const std::string& name, const Vec3& position, float hp) {
    SceneObject* o = Make(name);
    o->SetPosition(position);
    AddBody(o, {1.6f, 2, 1.6f});
    o->AddComponent<game::SandboxTarget>()->SetBaseHp(hp);
    return o;
}

// Gives each JSON text a file name in the library and loads it back, so settings take the same
// path as real data. Names restart at TestUpgrade0 on each call, so pass all upgrades of a test
// together.
void TitanTest::AddUpgrades(const std::vector<std::string>& settingsJson) {
    auto* registry = Make("Upgrades")->AddComponent<game::TitanUpgradesController>();
    for (size_t i = 0; i < settingsJson.size(); ++i) {
        const std::string name = "TestUpgrade" + std::to_string(i);
        library->AddFile("data/" + name + ".json", settingsJson[i]);
        auto settings = library->Load<game::BaseUpgradeSettings>(name);
        EXPECT_NE(settings, nullptr) << settingsJson[i];
        registry->UpgradeSettings().emplace_back(settings.get());
    }
    // Runs after the loop, when the list of settings is complete. The Titan is told last, so that
    // it finds finished controllers; for that it must already have been built.
    registry->InitControllers();
    if (titan)
        titan->InitUpgradeControllers();
}

// Depends on where the camera is at the moment of the call. Without a main camera the expectation
// fails and the result is (0, 0), so the test goes on instead of crashing.
Vec2 TitanTest::ScreenOf(const Vec3& world) const {
    const Camera* camera = Camera::Main();
    EXPECT_NE(camera, nullptr);
    const Vec3 p = camera ? camera->WorldToScreenPoint(world) : Vec3(0);
    return {p.x, p.y};
}

void TitanTest::TapAt(const Vec3& world) {
    ui::PointerEventData data;
    data.position = ScreenOf(world);
    // Press and current position are the same, which makes this a plain tap and not a drag.
    data.pressPosition = data.position;
    game::GameScreenEvents::OnGameScreenPointerDown.Raise(data);
}

}  // namespace titan_testing
