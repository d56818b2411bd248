#pragma once
// What the buildings need from the humans, who are built on top of them: the kind of a visitor, an
// archer's place on a tower, the population's answers to the armory, and the armory-arrival event.
// The humans implement and install these; without them the buildings do nothing with humans.

#include "engine/core/Handle.h"
#include "engine/core/StaticEvent.h"
#include "vocabulary/GameEnums.h"

namespace engine {
class SceneObject;
}

namespace game {

class InteractableObjectDamageble;

// A human's kind, which the armory may change.
class IHumanKind {
public:
    virtual ~IHumanKind() = default;
    virtual game::HumanType GetHumanType() const = 0;
    virtual void SetHumanType(game::HumanType type) = 0;
};

// An archer that a tower's ladder puts on one of its places.
class ITowerArcher {
public:
    virtual ~ITowerArcher() = default;
    virtual void PlaceOnTower(engine::SceneObject* attackTransform) = 0;
};

// The level's human population, as the armory sees it.
class IHumanPopulation {
public:
    virtual ~IHumanPopulation() = default;
    virtual void SpawnArmoryHuman(InteractableObjectDamageble* human) = 0;
    virtual void DestroyHuman(InteractableObjectDamageble* human) = 0;
};

struct HumanPopulationLink {
    // The population controller installs itself while it lives; reads as null once it is destroyed.
    static void Install(IHumanPopulation* population);
    static IHumanPopulation* Installed();
};

struct BuildingEvents {
    // A human reached the armory's entry (raised by the human, heard by every armory).
    static engine::StaticEvent<InteractableObjectDamageble*> OnArmoryHumanReached;
};

}  // namespace game
