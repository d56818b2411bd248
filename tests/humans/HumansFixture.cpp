/*
 * Puts a small level together from JSON kept in memory, so that tests can run humans and buildings
 * without template files of their own on disk. The constructor registers the engine and game
 * classes and stores the human and building templates in the asset library. BuildLevel then adds a
 * level that refers to those templates by path, instantiates it and fills the level, humans and
 * buildings pointers. MakeHuman, Find and Get work through these pointers, so a test calls
 * BuildLevel before it makes humans or looks up controllers.
 */
#include "HumansFixture.h"

#include <cstdlib>

#include "engine/anim/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Registration.h"
#include "engine/nav/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Registration.h"
#include "engine/render/Registration.h"
#include "flow/Registration.h"
#include "humans/Registration.h"
#include "titan/Registration.h"
#include "vocabulary/GameScreenEvents.h"
#include "vocabulary/TitanLink.h"
#include "world/Registration.h"
#include "world/buildings/Registration.h"
#include "world/stones/Registration.h"

namespace humans_testing {

using namespace engine;

// Splices the arguments into raw JSON without escaping. `cls` picks the component class, while
// `kind` becomes both the object's name and its _humanType. The comma after the first component is
// already in the literal, so an empty `extraComponents` still gives valid JSON. The Head's joint
// refers to its sibling by the name Hips, so renaming that child means changing the joint and
// _hipsTransform too.
std::string HumanJson(const std::string& cls, const std::string& kind, const std::string& extraComponents) {
    return R"({"name": ")" + kind + R"(", "components": [
      {"class": ")" +
           cls + R"(", "fields": {"_baseHp": 10, "_baseDamage": 10, "_humanType": ")" + kind +
           R"(", "_hipsTransform": "Hips"}},)" + extraComponents + R"(
      {"class": "HumanThrowingBehaviour"}, {"class": "HumanEatingBehaviour"}, {"class": "HumanColor"}],
     "children": [
      {"name": "Hips", "transform": {"position": [0, 1, 0]}, "components": [
        {"class": "Rigidbody", "fields": {"mass": 3, "isKinematic": true}},
        {"class": "BoxCollider", "fields": {"size": [0.45, 0.5, 0.28]}},
        {"class": "HumanTrigger"},
        {"class": "CapsuleCollider", "fields": {"isTrigger": true, "radius": 0.5, "height": 1.9}}],
       "children": [{"name": "Bullet", "components": [
        {"class": "HumanBullet", "fields": {"_damage": 10}}, {"class": "SphereCollider", "fields": {"radius": 0.45}}]}]},
      {"name": "Head", "transform": {"position": [0, 1.6, 0]}, "components": [
        {"class": "Rigidbody", "fields": {"mass": 1, "isKinematic": true}},
        {"class": "SphereCollider", "fields": {"radius": 0.18}},
        {"class": "CharacterJoint", "fields": {"connectedBody": "Hips"}}]}]})";
}

namespace {

// Unlike the extra components of a human, `extra` lands inside the fields object after the last
// field, so it must be empty or begin with a comma. Each building gets a Place1 child, though a
// template makes use of it just when its `extra` names it, as the tower's does.
std::string BuildingJson(const std::string& cls, const std::string& type, float hp,
                         const std::string& extra) {
    // std::to_string writes 30 as 30.000000, which JSON still reads as a number.
    return R"({"name": ")" + type + R"(", "components": [
      {"class": ")" +
           cls + R"(", "fields": {"_baseHp": )" + std::to_string(hp) + R"(, "_buildingType": ")" + type +
           R"(", "_entryTransform": "Entry", "_hitTransform": "Entry")" + extra + R"(}}],
     "children": [
      {"name": "Trigger", "components": [{"class": "BoxCollider", "fields": {"isTrigger": true, "size": [3, 3, 3], "center": [0, 1.5, 0]}}]},
      {"name": "Entry", "transform": {"position": [0, 0, -2]}},
      {"name": "Place1", "transform": {"position": [0, 6, 0]}}]})";
}

}  // namespace

HumansTest::HumansTest() {
    // The registry is shared by the whole process and googletest constructs a new fixture for each
    // test, so these registrations run repeatedly and have to tolerate that.
    ClassRegistry& registry = ClassRegistry::Global();
    RegisterCoreClasses(registry);
    RegisterPhysicsClasses(registry);
    RegisterNavClasses(registry);
    RegisterAnimClasses(registry);
    RegisterFxClasses(registry);
    RegisterRenderClasses(registry);
    game::RegisterFlowClasses(registry);
    game::RegisterWorldClasses(registry);
    game::RegisterTitanClasses(registry);
    game::RegisterBuildingsClasses(registry);
    game::RegisterHumansClasses(registry);
    game::RegisterStonesClasses(registry);
    // Registering the Titan installs its own link; the tests record what the world asks of the Titan.
    game::TitanLink::Install(&titan);
    library = std::make_unique<AssetLibrary>(testing_support::SourceDir() + "/assets");
    library->AddFile("templates/test/Human.json", HumanJson("Human", "Human"));
    library->AddFile("templates/test/HumanBow.json", HumanJson("HumanBow", "HumanBow"));
    // Maps each human kind to its template path. BuildLevel's HumansController names this file as
    // TestHumans, so a new kind needs an entry here as well as a template.
    library->AddFile("data/test/TestHumans.json", R"({"class": "LocationSettings", "fields": {
        "_locationType": "Forest", "_humanTemplates": {"Human": "templates/test/Human.json",
        "HumanBow": "templates/test/HumanBow.json"}}})");
    library->AddFile("templates/test/Tent.json", BuildingJson("TentBuilding", "Tent", 30, ""));
    // The armory lists HumanBow as its one available type, which is why the arming test can expect
    // a plain visitor to turn into exactly that kind.
    library->AddFile("templates/test/Armory.json", BuildingJson("ArmoryBuilding", "Armory", 40,
                                                                R"(, "_availableHumanTypes": ["HumanBow"])"));
    library->AddFile(
        "templates/test/Tower.json",
        BuildingJson("TowerBuilding", "Tower", 100, R"(, "_humanAttackTransformList": ["Place1"])"));
    library->AddFile("templates/test/Mountain.json", BuildingJson("MountainBuilding", "Mountain", 50, ""));
    SceneObject* ground = Make("Ground");
    ground->SetLayer(10);
    auto* box = ground->AddComponent<BoxCollider>();
    // With a height of 0.2 and a centre at -0.1, the box reaches from -0.2 to 0, so its top lies
    // at height 0, where the tests place their humans.
    box->SetSize({100, 0.2f, 100});
    box->SetCenter({0, -0.1f, 0});
}

// The base class tears down first, while the library still exists, and the library is released
// after that.
void HumansTest::TearDown() {
    world_testing::WorldTest::TearDown();
    library.reset();
}

// `spawns` is pasted in as raw JSON, so the default {} gives a spawner with no kinds and the test
// adds its humans itself. The building positions matter to callers: the armory at x = 10 has its
// Entry at {10, 0, -2}, the spot where the arming tests put their visitor.
void HumansTest::BuildLevel(const std::string& spawns, float duration) {
    library->AddFile("templates/test/Level.json", R"({"name": "Level", "children": [
      {"name": "Controllers", "components": [
        {"class": "BuildingsController", "fields": {"_increaseHealthSteps": {"Tower": 25}}},
        {"class": "HumansController", "fields": {"_humanSpawn": "Controllers/Spawn",
          "_locationSettings": ["TestHumans"], "_timeToAttack": 1000, "_timeToHumanBowAttack": 1000,
          "_timeToArmament": 1000}}],
       "children": [{"name": "Spawn", "components": [{"class": "HumanSpawn", "fields": {"_duration": )" +
                                                      std::to_string(duration) + R"(,
          "_spawnCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}, "_spawns": )" +
                                                      spawns +
                                                      R"(}}]}]},
      {"template": "templates/test/Tent.json", "name": "Tent", "transform": {"position": [0, 0, 10]}},
      {"template": "templates/test/Armory.json", "name": "Armory", "transform": {"position": [10, 0, 0]}},
      {"template": "templates/test/Tower.json", "name": "Tower", "transform": {"position": [-10, 0, 0]}},
      {"template": "templates/test/Mountain.json", "name": "Mountain", "transform": {"position": [0, 0, 20]}}]})");
    level = Instantiate("templates/test/Level.json");
    // A failed ASSERT returns from here at once, so the lookups below never run on a level that
    // was not built.
    ASSERT_NE(level, nullptr);
    // Both controllers sit on the same object, so one path serves for both; paths start below the
    // level's root and leave out its name.
    humans = Get<game::HumansController>("Controllers");
    buildings = Get<game::BuildingsController>("Controllers");
    ASSERT_NE(humans, nullptr);
    ASSERT_NE(buildings, nullptr);
    Step();
}

// Starts the level first if it has not started yet, so a test can call this straight after
// BuildLevel. The same event starts the spawner, so kinds given in `spawns` begin to appear as
// well. Callers that depend on the result check it for null.
game::Human* HumansTest::MakeHuman(game::HumanType type, const Vec3& position) {
    if (!humans->LevelStarted())
        game::GameScreenEvents::OnLevelInitialized.Raise();
    game::Human* human = humans->CreateHuman(type, position);
    return human;
}

// Gives null before BuildLevel has run, and Get passes that null on instead of dereferencing it.
SceneObject* HumansTest::Find(const std::string& path) const {
    return level ? level->FindPath(path) : nullptr;
}

}  // namespace humans_testing
