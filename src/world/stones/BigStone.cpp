/*
 * Breaks a big stone into freshly made shards across two end-of-frame waits. The landing handler
 * runs the common landing first, then starts the break once; the routine builds and aims the
 * shards, waits, removes the stone and launches them.
 */
#include "world/stones/BigStone.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "world/RandomUtil.h"
#include "world/stones/ShardScatter.h"
#include "world/stones/Stone.h"

namespace game {

namespace {
// Shards of a big stone sit on this layer for the frame before their launch.
constexpr int SHARD_SPAWN_LAYER = 12;
}  // namespace

void BigStone::Fields(engine::FieldVisitor& f) {
    BaseStone::Fields(f);
    f.Field("_littleStonesThrowsCount", _littleStonesThrowsCount);
    f.Field("_stoneCount", _stoneCount);
    f.Field("_stoneTemplate", _stoneTemplate);
    f.Field("_stoneSpawnRadius", _stoneSpawnRadius);
}

void BigStone::ProcessCollisionActive(const engine::Contact& contact) {
    BaseStone::ProcessCollisionActive(contact);
    // One break per stone, even if another contact arrives before it is gone.
    if (_breaking || !IsActiveAndEnabled())
        return;
    // Set only after the active check, so a contact on a disabled stone does not use up the one
    // break.
    _breaking = true;
    StartRoutine(Break(Object()->Position()));
}

engine::Routine BigStone::Break(engine::Vec3 position) {
    co_await engine::EndOfFrame();
    for (const auto& shard : _stoneList) {
        if (Stone* s = shard.Get())
            engine::Destroy(s->Object());
    }
    _stoneList.clear();
    ShardScatter scatter(*Object());
    for (int i = 0; i < _stoneCount; ++i) {
        const engine::Vec3 offset = scatter.NextOffset(0.5f);
        engine::SceneObject* object =
            engine::Instantiate(_stoneTemplate, position, RandomUtil::GetRandomRotation(), nullptr);
        Stone* shard = object ? object->GetComponent<Stone>() : nullptr;
        // A copy that yields no Stone is skipped, though it has already turned the direction, so
        // fewer than _stoneCount shards may fly.
        if (!shard)
            continue;
        object->SetLayerRecursive(SHARD_SPAWN_LAYER);
        scatter.Aim(*shard);
        // A break at (10, 2, 4) with an x shift of 0.3 puts this shard at (10.3, 2, 4.5).
        object->SetPosition(position + offset);
        _stoneList.emplace_back(shard);
    }
    co_await engine::EndOfFrame();
    // The list and the count are copied to locals because the members belong to the stone
    // destroyed just below.
    const auto shards = _stoneList;
    const int throws = _littleStonesThrowsCount;
    engine::Destroy(Object());
    ShardScatter::Launch(shards, throws);
}

}  // namespace game
