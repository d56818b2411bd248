#pragma once
// The humans' small level on walkable ground: a nav mesh baked over a square around the origin, and
// humans with a nav agent, so errands and wandering really walk.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "HumansFixture.h"
#include "engine/nav/NavCache.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace humans_testing {

// The walkable square's side, centred on the origin.
inline constexpr float kWalkableSize = 60;

// The fixture's human with a nav agent, so errands really walk.
inline constexpr const char* kWalkingHuman = R"({"name": "Human", "components": [
  {"class": "Human", "fields": {"_baseHp": 10, "_baseDamage": 10, "_humanType": "Human", "_hipsTransform": "Hips"}},
  {"class": "NavMeshAgent", "fields": {"speed": 3.5, "radius": 0.3}},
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

class WalkingHumansTest : public HumansTest {
protected:
    void SetUp() override {
        cache_ = std::filesystem::temp_directory_path() / ("titan-humans-nav-" + std::to_string(getpid()));
        std::filesystem::create_directories(cache_);
        engine::NavCache::SetDirectoryOverride(cache_);
        library->AddFile("templates/test/Human.json", kWalkingHuman);
        BuildLevel();
        engine::SceneObject* walkable = Make("Walkable");
        auto* surface = walkable->AddComponent<engine::NavMeshSurface>();
        surface->shape = engine::NavSurfaceShape::Plane;
        surface->size = engine::Vec3(kWalkableSize, 0, kWalkableSize);
        const engine::NavBuildReport report = engine::NavMesh::BakeScene(MainScene());
        ASSERT_TRUE(report.ok) << report.error;
    }
    void TearDown() override {
        HumansTest::TearDown();
        engine::NavCache::SetDirectoryOverride(std::nullopt);
        std::filesystem::remove_all(cache_);
    }

    std::filesystem::path cache_;
};

}  // namespace humans_testing
