/*
 * Breaks a stone into the child stones it already carries. The first processed landing on an
 * active stone starts one routine, which shifts and aims the children while they are still
 * attached, waits for the end of the frame, detaches them, destroys the parent and launches them.
 */
#include "world/stones/ComplexStone.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "world/WorldLayers.h"
#include "world/stones/ShardScatter.h"
#include "world/stones/Stone.h"

namespace game {

void ComplexStone::Fields(engine::FieldVisitor& f) {
    BaseStone::Fields(f);
    f.Field("_littleStonesThrowsCount", _littleStonesThrowsCount);
}

void ComplexStone::ProcessCollisionActive(const engine::Contact& contact) {
    BaseStone::ProcessCollisionActive(contact);
    if (_breaking || !IsActiveAndEnabled())
        return;
    _breaking = true;
    StartRoutine(Break());
}

engine::Routine ComplexStone::Break() {
    ShardScatter scatter(*Object());
    _stoneList.clear();
    for (Stone* child : Object()->GetComponentsInChildren<Stone>(true)) {
        const engine::Vec3 offset = scatter.NextOffset(1.5f);
        // Aim must follow NextOffset, which turns the direction this child receives.
        scatter.Aim(*child);
        child->Object()->SetPosition(child->Object()->Position() + offset);
        WorldLayers::SetLayer(*Object(), WorldLayers::InteractableInternal);
        _stoneList.emplace_back(child);
    }
    co_await engine::EndOfFrame();
    const auto shards = _stoneList;
    // Detached before the parent is destroyed, so the children do not go with it; a child lost
    // during the wait has an empty handle and is passed over.
    for (const auto& shard : shards) {
        if (Stone* s = shard.Get())
            s->Object()->SetParent(nullptr, true);
    }
    const int throws = _littleStonesThrowsCount;
    engine::Destroy(Object());
    ShardScatter::Launch(shards, throws);
}

}  // namespace game
