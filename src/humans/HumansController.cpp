/*
 * Runs the level's humans from one list of handles. The first level start loads the location's
 * templates, wakes the spawner and starts the routines for attacks, bow shots, armory errands and
 * the win. The spawner and the buildings' visitors then call in to add or replace humans, while
 * the per-frame update drops the dead and counts them. Leaving the list is what makes a kill count
 * once, and a human swapped for a replacement leaves it uncounted. The win waits for the spawn
 * duration to pass and then for the list to be empty.
 */
#include "humans/HumansController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "flow/LevelController.h"
#include "humans/Human.h"
#include "humans/HumanAttacking.h"
#include "humans/HumanSpawn.h"
#include "humans/LocationSettings.h"
#include "titan/TitanAdditionalBehaviour.h"
#include "vocabulary/FlowEvents.h"
#include "vocabulary/GameScreenEvents.h"
#include "world/RandomUtil.h"
#include "world/buildings/ArmoryBuilding.h"
#include "world/buildings/BuildingsController.h"
#include "world/trees/TreesController.h"

namespace game {

engine::StaticEvent<const DestroyedTarget&>& HumansController::OnAllHumansDestroyed =
    FlowEvents::OnAllHumansDestroyed;

void HumansController::Fields(engine::FieldVisitor& f) {
    f.Field("_humanSpawn", _humanSpawn);
    f.Field("_attackRandomOffset", _attackRandomOffset);
    f.Field("_timeToHumanBowAttack", _timeToHumanBowAttack);
    f.Rule("_timeToHumanBowAttack", engine::FieldRule::AtLeast(0));
    f.Field("_timeToAttack", _timeToAttack);
    f.Rule("_timeToAttack", engine::FieldRule::AtLeast(0));
    f.Field("_timeToArmament", _timeToArmament);
    f.Rule("_timeToArmament", engine::FieldRule::AtLeast(0));
    f.Field("_attackTransforms", _attackTransforms);
    f.Field("_locationSettings", _locationSettings);
}

void HumansController::OnCreate() {
    SerializedSceneSingleton<HumansController>::OnCreate();
    HumanPopulationLink::Install(this);
}

void HumansController::OnDestroy() {
    // Clears the link only while it still points here, so a controller destroyed after another has
    // installed itself leaves that other link in place.
    if (HumanPopulationLink::Installed() == this)
        HumanPopulationLink::Install(nullptr);
}

void HumansController::OnEnable() {
    _killedHumansCount = 0;
    // The spawner stays inactive until StartLevel wakes it; its spawning begins with its own start
    // and would otherwise run before the templates are loaded.
    if (HumanSpawn* spawn = _humanSpawn.Get())
        spawn->Object()->SetActive(false);
    _levelInitialized = GameScreenEvents::OnLevelInitialized.Subscribe([this] { StartLevel(); });
    _humanEaten = TitanAdditionalBehaviour::OnHumanEaten.Subscribe(
        [this](InteractableObject* held) { OnHumanEaten(held); });
}

void HumansController::OnDisable() {
    // Assigning empty connections drops both subscriptions, so a disabled controller no longer
    // hears these events; OnEnable makes them anew.
    _levelInitialized = {};
    _humanEaten = {};
}

// A null, or a held object without IEatable, is ignored.
void HumansController::OnHumanEaten(InteractableObject* held) {
    if (auto* eatable = held ? held->GetComponent<IEatable>() : nullptr)
        eatable->Eat();
}

// Takes the first settings entry that matches the current location type, assuming Forest when
// there is no level controller. The old templates are cleared first, so without a match the map
// stays empty and CreateHuman returns null for every kind.
void HumansController::ApplyLocationTemplates() {
    const LocationType type = LevelController::Instance() ? LevelController::Instance()->CurrentLocationType()
                                                          : LocationType::Forest;
    _humanTemplates.Clear();
    for (const auto& settings : _locationSettings) {
        if (settings.Peek() && settings.Peek()->LocationType() == type) {
            _humanTemplates = settings.Peek()->HumanTemplates();
            return;
        }
    }
    engine::log::Error("HumansController: no location settings for " + std::string(engine::EnumName(type)));
}

void HumansController::StartLevel() {
    // The game screen is set up each time it is shown; the population starts once per level.
    if (_levelStarted || !IsActiveAndEnabled())
        return;
    _levelStarted = true;
    // Must come before the spawner is activated below, since its humans are made from these
    // templates.
    ApplyLocationTemplates();
    if (const BuildingsController* buildings = BuildingsController::Instance()) {
        _armoryBuilding.Reset(buildings->GetArmoryBuilding());
        _spearReloadBuilding.Reset(buildings->GetSpearReloadBuilding());
    }
    if (HumanSpawn* spawn = _humanSpawn.Get())
        spawn->Object()->SetActive(true);
    // Clearing after the spawner wakes loses none of its humans, because its routine waits
    // KIND_STAGGER before it starts the first kind.
    _humanList.clear();
    _humanListMade = true;
    StartRoutine(AttackOrders());
    StartRoutine(BowAttackOrders());
    StartRoutine(WinCheck());
    if (_armoryBuilding)
        StartRoutine(ArmoryErrands());
}

// Returns null when the kind has no template or the template yields no Human; in the second case
// the object just made is destroyed so that it does not stay in the scene. A human that is made
// joins the list at once, so the win check waits for it too.
Human* HumansController::CreateHuman(game::HumanType type, const engine::Vec3& position, const float* hp) {
    const engine::TemplateRef* ref = _humanTemplates.Find(std::string(engine::EnumName(type)));
    if (!ref || !*ref)
        return nullptr;
    engine::SceneObject* object = engine::Instantiate(*ref, Object()->Parent());
    Human* human = object ? object->GetComponent<Human>() : nullptr;
    if (!human) {
        if (object)
            engine::Destroy(object);
        engine::log::Error("HumansController: the template for " + std::string(engine::EnumName(type)) +
                           " makes no Human");
        return nullptr;
    }
    // The height passed in is ignored: y becomes half the object's vertical scale, so a scale of 2
    // puts it at y 1.
    object->SetPosition({position.x, object->LocalScale().y * 0.5f, position.z});
    human->Initialize();
    // Applied after Initialize, so that the setup cannot overwrite the hit points carried over.
    if (hp)
        human->SetRemainHp(*hp);
    _humanList.emplace_back(human);
    _humanListMade = true;
    return human;
}

// Draws a random point for each human. When none is available the call ends there, and the
// remaining humans of the batch are not created.
void HumansController::SpawnHumans(game::HumanType type, int quantity) {
    for (int i = 0; i < quantity; ++i) {
        const BuildingsController* buildings = BuildingsController::Instance();
        const std::vector<engine::SceneObject*> points =
            buildings ? buildings->GetAvailableHumanSpawnPoints() : std::vector<engine::SceneObject*>{};
        if (points.empty())
            return;
        engine::SceneObject* point =
            points.size() == 1 ? points.front()
                               : points[RandomUtil::GetRandomIntValue(0, static_cast<int>(points.size()))];
        if (point)
            CreateHuman(type, point->Position());
    }
}

// Swaps a visitor for a new human of the same type at the armory's entry. The visitor leaves the
// list uncounted because the newcomer stands in for it: with 5 listed and 2 killed, a completed
// swap still shows 5 and 2.
void HumansController::SpawnArmoryHuman(InteractableObjectDamageble* visitor) {
    auto* human = dynamic_cast<Human*>(visitor);
    ArmoryBuilding* armory = _armoryBuilding.Get();
    if (!human || !armory) {
        // Gone with its armory: the visitor cannot come back, so it counts as killed.
        if (human && RemoveHumanFromList(human))
            ++_killedHumansCount;
        return;
    }
    if (engine::SceneObject* entry = armory->EntryTransform())
        CreateHuman(human->GetHumanType(), entry->Position());
    RemoveHumanFromList(human);
}

// The same kind of swap at the spear-reload point, but the remaining hit points go over to the
// newcomer: one that arrives with 3 is replaced by one with 3.
void HumansController::SpawnSpearReloadHuman(Human* human) {
    if (!human)
        return;
    IBuilding* reload = _spearReloadBuilding.Get();
    if (reload && reload->EntryTransform()) {
        const float hp = human->RemainHp();
        CreateHuman(human->GetHumanType(), reload->EntryTransform()->Position(), &hp);
    }
    RemoveHumanFromList(human);
}

// The result tells the caller whether the human was still listed. Callers count a kill only on
// true, so a second call for the same human adds nothing.
bool HumansController::RemoveHumanFromList(const Human* human) {
    if (!_humanListMade)
        return false;
    auto it = std::find_if(_humanList.begin(), _humanList.end(),
                           [&](const engine::Handle<Human>& h) { return h.Peek() == human; });
    if (it == _humanList.end())
        return false;
    _humanList.erase(it);
    return true;
}

// A human that the sweep in OnUpdate has already taken out is no longer found here, so it is not
// counted twice.
void HumansController::DestroyHuman(InteractableObjectDamageble* visitor) {
    if (auto* human = dynamic_cast<Human*>(visitor); human && RemoveHumanFromList(human))
        ++_killedHumansCount;
}

// Measured against the number the spawner plans, not those created so far: 5 killed of 20 planned
// give 0.25 even if only 8 have appeared.
float HumansController::GetKilledHumansCoeff() const {
    const HumanSpawn* spawn = _humanSpawn.Peek();
    const int quantity = spawn ? spawn->Quantity() : 0;
    // A level without humans has nothing left to kill.
    return quantity > 0 ? static_cast<float>(_killedHumansCount) / static_cast<float>(quantity) : 1.0f;
}

// Only z comes from the attack line, looked up by the attacker's class name; x and y are the
// controller's own. The random offset then shifts z, so a line at 40 with the default offset of 3
// gives about 37 to 43. Without an attacker or a line, the controller's z is the base.
engine::Vec3 HumansController::GetAttackPoint(const HumanAttacking* attacking) const {
    engine::Vec3 point = Object()->Position();
    if (attacking) {
        const auto* place = _attackTransforms.Find(std::string(attacking->ClassName()));
        if (place && place->Get())
            point.z = place->Get()->Position().z;
        else
            engine::log::Warning("HumansController: no attack line for " +
                                 std::string(attacking->ClassName()));
    }
    point.z += RandomUtil::GetRandomFloatValue(-_attackRandomOffset, _attackRandomOffset);
    return point;
}

std::vector<Human*> HumansController::Humans() const {
    std::vector<Human*> out;
    for (const auto& h : _humanList)
        out.push_back(h.Peek());
    return out;
}

// A human knocked down (flying or lying as a ragdoll, until it has stood up again) takes no orders: an
// attack or an errand turns its body back to a walker where it is, and one ordered in mid-flight would
// hang in the air for good, keeping its level from being won.
std::vector<HumanAttacking*> HumansController::GetAvailableHumansForAttack() const {
    std::vector<HumanAttacking*> out;
    for (const auto& h : _humanList) {
        auto* armed = dynamic_cast<HumanAttacking*>(h.Get());
        // Bow humans are left out because BowAttackOrders commands them at an interval of their
        // own.
        if (armed && !dynamic_cast<HumanBow*>(armed) && armed->CanAttack() && !armed->IsAttacking() &&
            !armed->IsDamaged())
            out.push_back(armed);
    }
    return out;
}

std::vector<HumanBow*> HumansController::GetAvailableHumanBowsForAttack() const {
    std::vector<HumanBow*> out;
    for (const auto& h : _humanList) {
        auto* bow = dynamic_cast<HumanBow*>(h.Get());
        if (bow && bow->CanAttack() && !bow->IsAttacking() && !bow->IsDamaged())
            out.push_back(bow);
    }
    return out;
}

std::vector<Human*> HumansController::GetAvailableHumansForArmament() const {
    std::vector<Human*> out;
    for (const auto& h : _humanList) {
        Human* human = h.Get();
        // Anyone who is already a HumanAttacking is passed over, so only the unarmed are sent to
        // the armory.
        if (human && !dynamic_cast<HumanAttacking*>(human) && human->IsMoving() && !human->IsDamaged())
            out.push_back(human);
    }
    return out;
}

// Orders one random attacker per interval, not the whole crowd. The candidates are gathered after
// the wait and used before the next one, so no raw pointer is kept across a suspension.
engine::Routine HumansController::AttackOrders() {
    for (;;) {
        co_await engine::WaitForSeconds(_timeToAttack);
        const auto available = GetAvailableHumansForAttack();
        if (!available.empty())
            available[RandomUtil::GetRandomIntValue(0, static_cast<int>(available.size()))]->Attack();
    }
}

engine::Routine HumansController::BowAttackOrders() {
    for (;;) {
        co_await engine::WaitForSeconds(_timeToHumanBowAttack);
        const auto available = GetAvailableHumanBowsForAttack();
        if (!available.empty())
            available[RandomUtil::GetRandomIntValue(0, static_cast<int>(available.size()))]->Attack();
    }
}

engine::Routine HumansController::ArmoryErrands() {
    // The loop ends once the armory handle is empty. The entry is taken before the wait and kept
    // in a handle, since it may be gone when the wait is over.
    while (_armoryBuilding) {
        engine::Handle<engine::SceneObject> entry(_armoryBuilding->EntryTransform());
        co_await engine::WaitForSeconds(_timeToArmament);
        const auto available = GetAvailableHumansForArmament();
        if (!available.empty()) {
            Human* human = available[RandomUtil::GetRandomIntValue(0, static_cast<int>(available.size()))];
            if (entry)
                human->MoveHumanForArmament(entry->Position());
        }
    }
}

engine::Routine HumansController::WinCheck() {
    const HumanSpawn* spawn = _humanSpawn.Get();
    // The list starts empty and may run empty between batches, so testing it before the spawn
    // duration is over would announce a win too early.
    co_await engine::WaitForSeconds(spawn ? spawn->Duration() : 0);
    while (!_humanList.empty())
        co_await engine::NextFrame();
    spawn = _humanSpawn.Peek();
    const int quantity = spawn ? spawn->Quantity() : 0;
    // Setting the count to the full quantity makes the killed coefficient exactly 1 at the win,
    // whatever was counted on the way.
    _killedHumansCount = quantity;
    DestroyedTarget target;
    target.HumansCount = quantity;
    if (const TreesController* trees = TreesController::Instance())
        target.TreesCount = trees->GetTreesDestroyedCount();
    if (const BuildingsController* buildings = BuildingsController::Instance())
        target.BuildingsCount = buildings->GetBuildingsDestroyedCount();
    // Set before the event is raised, so a listener that asks WinAnnounced already gets true.
    _winAnnounced = true;
    OnAllHumansDestroyed.Raise(target);
}

void HumansController::OnUpdate() {
    // The dead-human sweep.
    for (size_t i = 0; i < _humanList.size();) {
        const Human* human = _humanList[i].Peek();
        // An empty handle counts as a kill just as a human that is no longer alive does.
        if (!human || !human->IsAlive()) {
            // Erasing moves the next entry into slot i, so the index advances only when an entry
            // stays; otherwise that neighbour would be skipped.
            _humanList.erase(_humanList.begin() + static_cast<long>(i));
            ++_killedHumansCount;
        } else {
            ++i;
        }
    }
}

}  // namespace game
