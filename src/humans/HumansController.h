/*
 * Joins a scene singleton, which the spawner calls directly, with the IHumanPopulation interface,
 * through which visitors are replaced or counted. Nearly all of it works on one list of handles
 * and a kill count that must stay in step. The templates and building handles are filled at level
 * start, so creating humans works only after that.
 */
#pragma once
// The level's human population: spawning through the spawner, armory errands and attack orders,
// replacements from the armory and the spear-reload point, the kill count, and the win once every
// human is gone.

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "vocabulary/BuildingSeams.h"
#include "vocabulary/GameInterfaces.h"
#include "vocabulary/GameRecords.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class Human;
class HumanAttacking;
class HumanBow;
class HumanSpawn;
class ArmoryBuilding;
class LocationSettings;

class HumansController : public SerializedSceneSingleton<HumansController>, public IHumanPopulation {
    TITAN_CLASS(HumansController)
public:
    // The same event the level flow hears.
    static engine::StaticEvent<const DestroyedTarget&>& OnAllHumansDestroyed;

    void Fields(engine::FieldVisitor& f) override;

    // Level start (the game screen's OnLevelInitialized). A second start is ignored.
    void StartLevel();
    bool LevelStarted() const { return _levelStarted; }

    // Gives null on failure. A null hp leaves the hit points as Initialize set them, and the
    // pointer is read only during the call.
    Human* CreateHuman(game::HumanType type, const engine::Vec3& position, const float* hp = nullptr);
    void SpawnHumans(game::HumanType type, int quantity);
    void SpawnArmoryHuman(InteractableObjectDamageble* human) override;
    void SpawnSpearReloadHuman(Human* human);
    // True only if the human was listed. The kill count is left alone, so a caller that means a
    // kill adds it itself.
    bool RemoveHumanFromList(const Human* human);
    void DestroyHuman(InteractableObjectDamageble* human) override;

    int GetKilledHumansCount() const { return KilledHumansCount(); }
    float GetKilledHumansCoeff() const;
    int KilledHumansCount() const { return _killedHumansCount; }
    void SetKilledHumansCount(int count) { _killedHumansCount = count; }
    engine::Vec3 GetAttackPoint(const HumanAttacking* attacking) const;
    std::vector<HumanAttacking*> GetAvailableHumansForAttack() const;
    std::vector<HumanBow*> GetAvailableHumanBowsForAttack() const;
    std::vector<Human*> GetAvailableHumansForArmament() const;

    float TimeToHumanBowAttack() const { return _timeToHumanBowAttack; }
    float TimeToAttack() const { return _timeToAttack; }
    // The living humans, in creation order (empty before level start).
    std::vector<Human*> Humans() const;
    size_t HumanListSize() const { return _humanList.size(); }
    HumanSpawn* Spawner() const { return _humanSpawn.Get(); }
    bool WinAnnounced() const { return _winAnnounced; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    engine::Routine AttackOrders();
    engine::Routine BowAttackOrders();
    engine::Routine ArmoryErrands();
    engine::Routine WinCheck();
    void OnHumanEaten(InteractableObject* held);
    void ApplyLocationTemplates();

    engine::Handle<HumanSpawn> _humanSpawn;
    float _attackRandomOffset = 3;
    float _timeToHumanBowAttack = 5;
    float _timeToAttack = 5;
    float _timeToArmament = 5;
    // Keyed by the attacker's class name; only the z of each object is used.
    engine::OrderedMap<std::string, engine::Handle<engine::SceneObject>> _attackTransforms;
    std::vector<engine::Handle<LocationSettings>> _locationSettings;
    engine::OrderedMap<std::string, engine::TemplateRef> _humanTemplates;
    engine::Handle<ArmoryBuilding> _armoryBuilding;
    engine::Handle<IBuilding> _spearReloadBuilding;
    // Handles, because a human may be destroyed elsewhere while it is still listed; the sweep then
    // finds the entry and counts it.
    std::vector<engine::Handle<Human>> _humanList;
    // Turns true at level start or with the first human created; until then removal returns false
    // without a search.
    bool _humanListMade = false;
    int _killedHumansCount = 0;
    // Not reset when the controller is disabled, so enabling it again does not allow a second
    // start.
    bool _levelStarted = false;
    bool _winAnnounced = false;
    // Each connection keeps its subscription alive for as long as it is held.
    engine::ScopedConnection _levelInitialized;
    engine::ScopedConnection _humanEaten;
};

}  // namespace game
