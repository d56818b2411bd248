#pragma once
// Where spear throwers fetch a new spear: each arrival is replaced, after the reload time, by a new human
// of the same kind with the same hit points.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"

namespace game {

class Human;

class SpearReload : public engine::Behaviour, public IBuilding {
    TITAN_CLASS(SpearReload)
public:
    void Fields(engine::FieldVisitor& f) override;

    game::BuildingType BuildingType() const override { return game::BuildingType::SpearReload; }
    engine::SceneObject* EntryTransform() const override { return _humanEntryTransform.Get(); }
    float Health() const { return _health; }
    void SetHealth(float value) { _health = value; }
    float SpawnTime() const { return _spawnTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Reload(engine::Handle<Human> human);

    float _health = 1000;
    engine::Handle<engine::SceneObject> _humanEntryTransform;
    float _spawnTime = 1.5f;
    engine::ScopedConnection _reached;
};

}  // namespace game
