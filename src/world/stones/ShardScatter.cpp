/*
 * Spreads shards in a fan of launch directions that starts from the camera-to-stone line. A
 * breaking stone constructs one scatter, calls NextOffset and then Aim for each shard, and passes
 * the finished list to Launch. The direction is carried from shard to shard, so the order of calls
 * decides which way each one flies.
 */
#include "world/stones/ShardScatter.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "world/RandomUtil.h"
#include "world/WorldLayers.h"
#include "world/stones/Stone.h"

namespace game {

ShardScatter::ShardScatter(const engine::SceneObject& stone) {
    engine::Vec3 from(0);
    if (engine::Camera* camera = engine::Camera::Main(); camera && camera->Object())
        from = camera->Object()->Position();
    // Flattening comes after normalising, so a slope shortens the vector: a difference of (0, -3,
    // 4) becomes (0, -0.6, 0.8) and then (0, 0, 0.8). Without a main camera the line starts at the
    // world origin.
    _direction = engine::math::SafeNormalize(stone.Position() - from);
    _direction.y = 0;
    _forward = _direction;
}

engine::Vec3 ShardScatter::NextOffset(float spreadX) {
    const float dx = RandomUtil::GetRandomFloatValue(-spreadX, spreadX);
    const float angle = glm::radians(RandomUtil::GetRandomFloatValue(-15, 15));
    // Turns add up: 10, 10 and -5 degrees leave three shards at 10, 20 and 15 degrees from the
    // start. Normalising also undoes the shortening left by the constructor.
    _direction = engine::math::SafeNormalize(glm::angleAxis(angle, engine::math::kUp) * _direction);
    return {dx, 0, 0.5f};
}

void ShardScatter::Aim(Stone& shard) const {
    shard.SetForceVector(_direction);
    shard.SetForwardVector(_forward);
}

void ShardScatter::Launch(const std::vector<engine::Handle<Stone>>& shards, int throwsCount) {
    for (const auto& handle : shards) {
        Stone* shard = handle.Get();
        if (!shard)
            continue;
        shard->SetCurrentThrowsCount(throwsCount);
        WorldLayers::SetLayer(*shard->Object(), WorldLayers::InteractableInternal);
        shard->LaunchShard();
    }
}

}  // namespace game
