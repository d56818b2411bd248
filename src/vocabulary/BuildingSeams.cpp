#include "vocabulary/BuildingSeams.h"

#include "engine/core/Component.h"

namespace game {

namespace {
engine::Handle<engine::Component> s_population;
IHumanPopulation* s_populationPtr = nullptr;
}  // namespace

engine::StaticEvent<InteractableObjectDamageble*> BuildingEvents::OnArmoryHumanReached;

void HumanPopulationLink::Install(IHumanPopulation* population) {
    s_populationPtr = population;
    s_population.Reset(dynamic_cast<engine::Component*>(population));
}

IHumanPopulation* HumanPopulationLink::Installed() {
    // A population that is a component counts only while it lives.
    if (s_populationPtr && s_population.Peek() && !s_population)
        return nullptr;
    return s_populationPtr;
}

}  // namespace game
