/*
 * Gives world tests an engine with named layers and a Titan that only takes notes. WorldTest
 * installs its RecordingTitan in TitanLink for the length of each test, so what objects send
 * through that link lands in vectors the test can read. In the other direction a test steers the
 * answers by setting multiplier, target or animationDelay beforehand. The destructor clears the
 * link while the recorder still exists, so the link never points at a dead member.
 */
#pragma once
// A headless engine whose project names the object model's layers, and a stand-in Titan that records
// what the world's objects ask of it.

#include <vector>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"
#include "vocabulary/TitanLink.h"

namespace world_testing {

inline engine::EngineOptions WorldOptions() {
    engine::EngineOptions options;
    options.project.layerNames[2] = "Ignore Raycast";
    options.project.layerNames[8] = "Interactable";
    options.project.layerNames[9] = "InteractableInternal";
    options.project.layerNames[10] = "Static";
    return options;
}

struct RecordingTitan final : game::ITitanLink {
    float multiplier = 1;
    std::vector<float> titanDamage;
    std::vector<game::ExplosionDamageInfo> areaHits;
    engine::SceneObject* target = nullptr;
    std::vector<engine::Vec3> cameraShakes;
    float animationDelay = 0.5f;

    // Keeps the base value beside the scaled one: with multiplier 2, a base of 10 gives 10 and 20.
    game::DamageInfo GetTitanActionDamage(float baseDamage) override {
        return {false, baseDamage, baseDamage * multiplier};
    }
    void ApplyDamageToTitan(float damage) override { titanDamage.push_back(damage); }
    void ApplyExplosionDamage(const game::ExplosionDamageInfo& info) override { areaHits.push_back(info); }
    engine::SceneObject* SpearTarget() override { return target; }
    void InduceStressToCamera(const engine::Vec3& shake) override { cameraShakes.push_back(shake); }
    game::InteractableObject* TakenObject() override { return nullptr; }
    void ClearTakenObject() override {}
    void StartAnimation(game::TriggerAction, game::InteractableObject*) override {}
    float AnimationDelay(game::TriggerAction, game::InteractableObject*) override { return animationDelay; }
};

class WorldTest : public testing_support::EngineTest {
protected:
    WorldTest() : EngineTest(WorldOptions()) { game::TitanLink::Install(&titan); }
    ~WorldTest() override { game::TitanLink::Install(nullptr); }

    RecordingTitan titan;
};

}  // namespace world_testing
