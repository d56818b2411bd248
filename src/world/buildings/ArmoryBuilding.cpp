/*
 * Runs the stay of humans in the armory. The arrival event, heard only between OnEnable and
 * OnDisable, leads to OnArmoryHumanReached, which gives a plain human a type, lists the visitor
 * and starts Arming. After the wait Arming unlists it and hands it to the population. Visitors
 * still listed in OnDestroy are passed to the population to be destroyed.
 */
#include "world/buildings/ArmoryBuilding.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "vocabulary/BuildingSeams.h"
#include "world/RandomUtil.h"

namespace game {

engine::StaticEvent<> ArmoryBuilding::OnArmoryDestroyed;

void ArmoryBuilding::Fields(engine::FieldVisitor& f) {
    BaseBuilding::Fields(f);
    f.Field("_availableHumanTypes", _availableHumanTypes);
    f.Field("_spawnTime", _spawnTime);
    f.Rule("_spawnTime", engine::FieldRule::AtLeast(0));
}

void ArmoryBuilding::OnEnable() {
    BaseBuilding::OnEnable();
    // The lambda holds a raw `this`, so the connection must not outlive the armory; OnDisable
    // drops it by assigning an empty one.
    _humanReached = BuildingEvents::OnArmoryHumanReached.Subscribe(
        [this](InteractableObjectDamageble* human) { OnArmoryHumanReached(human); });
}

void ArmoryBuilding::OnDisable() {
    _humanReached = {};
    BaseBuilding::OnDisable();
}

game::HumanType ArmoryBuilding::PickType() const {
    if (_availableHumanTypes.empty())
        return game::HumanType::HumanSpear;
    // A single choice needs no draw and so leaves the shared random sequence untouched.
    if (_availableHumanTypes.size() == 1)
        return _availableHumanTypes.front();
    // The upper bound is exclusive: three types give an index of 0, 1 or 2.
    return _availableHumanTypes[RandomUtil::GetRandomIntValue(0,
                                                              static_cast<int>(_availableHumanTypes.size()))];
}

void ArmoryBuilding::OnArmoryHumanReached(InteractableObjectDamageble* human) {
    auto* kind = dynamic_cast<IHumanKind*>(human);
    if (!kind || !IsActiveAndEnabled())
        return;
    // The type changes on arrival, not after the wait. A human that already has another type keeps
    // it but still waits its turn.
    if (kind->GetHumanType() == game::HumanType::Human)
        kind->SetHumanType(PickType());
    engine::Handle<InteractableObjectDamageble> handle(human);
    _armoringHumanList.push_back(handle);
    StartRoutine(Arming(handle));
}

engine::Routine ArmoryBuilding::Arming(engine::Handle<InteractableObjectDamageble> human) {
    co_await engine::WaitForSeconds(_spawnTime);
    // Unlisted before the hand-over, so that OnDestroy cannot also destroy a human that has
    // already been let out.
    std::erase(_armoringHumanList, human);
    if (IHumanPopulation* population = HumanPopulationLink::Installed())
        population->SpawnArmoryHuman(human.Peek());
}

void ArmoryBuilding::ApplyFatalDamage() {
    SetIsActionAvailable(true);
    // Listeners run before the armory leaves the controller's list, and the object itself lasts
    // another second.
    OnArmoryDestroyed.Raise();
    LeaveBuildingList();
    engine::Destroy(Object(), 1.0);
}

void ArmoryBuilding::OnDestroy() {
    // The visitors inside die with the armory.
    const auto inside = std::move(_armoringHumanList);
    // A moved-from vector has no guaranteed content, hence the clear. Looping over the local list
    // stays valid even if destroying a human leads back to the member.
    _armoringHumanList.clear();
    if (IHumanPopulation* population = HumanPopulationLink::Installed()) {
        for (const auto& human : inside)
            population->DestroyHuman(human.Peek());
    }
    BaseBuilding::OnDestroy();
}

}  // namespace game
