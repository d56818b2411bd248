#pragma once
// A level with ground, the Titan built from its real template, recording stand-ins for screens and ads,
// a temporary data folder, and helpers for test objects, taps and upgrade tracks.

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/AssetLibrary.h"
#include "flow/FlowFixture.h"
#include "titan/TitanController.h"
#include "world/InteractableObject.h"

namespace titan_testing {

class TitanTest : public flow_testing::FlowTest {
protected:
    TitanTest();
    void TearDown() override;

    // The Titan as a level has it (template "templates/titan/Titan.json" at its own pose).
    game::TitanController* BuildTitan();
    // A takeable, throwable crate; a struck target with hit points. Both carry a trigger for area hits.
    engine::SceneObject* MakeCrate(const std::string& name, const engine::Vec3& position);
    engine::SceneObject* MakeTarget(const std::string& name, const engine::Vec3& position, float hp);
    // Adds a solid box and a trigger child to `o` (and a kinematic body).
    void AddBody(engine::SceneObject* o, const engine::Vec3& size);

    // An upgrades registry with the given tracks (settings JSON of each asset); the Titan looks them up
    // again.
    void AddUpgrades(const std::vector<std::string>& settingsJson);

    engine::Vec2 ScreenOf(const engine::Vec3& world) const;
    // Taps the game screen where `world` is seen.
    void TapAt(const engine::Vec3& world);

    std::unique_ptr<engine::AssetLibrary> library;
    game::TitanController* titan = nullptr;
    engine::SceneObject* ground = nullptr;
};

}  // namespace titan_testing
