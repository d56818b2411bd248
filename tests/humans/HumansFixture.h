#pragma once
// A small level for the humans and the buildings: ground, a controllers object (buildings, population
// with its spawner), a tent, an armory and a one-place tower, built from in-memory templates, and test
// humans (a ragdoll of hips and head, a trigger, a bullet) of the plain and archer kinds.

#include <memory>
#include <string>

#include "WorldFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetLibrary.h"
#include "humans/Human.h"
#include "humans/HumansController.h"
#include "world/buildings/BuildingsController.h"

namespace humans_testing {

// The test human's template: a `cls` of kind `kind`, with `extraComponents` (JSON objects, each followed
// by a comma) on its root.
std::string HumanJson(const std::string& cls, const std::string& kind,
                      const std::string& extraComponents = "");

class HumansTest : public world_testing::WorldTest {
protected:
    HumansTest();
    void TearDown() override;

    // Builds the level (`spawns` is the spawner's JSON object of kind to count).
    void BuildLevel(const std::string& spawns = "{}", float duration = 10);
    game::Human* MakeHuman(game::HumanType type, const engine::Vec3& position);
    engine::SceneObject* Find(const std::string& path) const;
    template <typename T>
    T* Get(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<engine::AssetLibrary> library;
    engine::SceneObject* level = nullptr;
    game::HumansController* humans = nullptr;
    game::BuildingsController* buildings = nullptr;
};

}  // namespace humans_testing
