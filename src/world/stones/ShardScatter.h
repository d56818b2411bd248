#pragma once
// How a breaking stone scatters its shards: each one set a little aside from where it lies and aimed
// outward from the camera, every shard's direction turned a further random step from the one before;
// then all of them launched at once.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

class Stone;

class ShardScatter {
public:
    // Aimed from the main camera toward `stone`, flattened (not normalised again).
    explicit ShardScatter(const engine::SceneObject& stone);

    // The next shard's shift: up to `spreadX` either way in x and 0.5 further in z. Turns the launch
    // direction by a random angle in [-15, 15] degrees about the vertical.
    engine::Vec3 NextOffset(float spreadX);
    // Gives the shard the current launch direction and the camera's forward.
    void Aim(Stone& shard) const;

    // Launches the listed shards from "InteractableInternal", each allowing `throwsCount` takes.
    static void Launch(const std::vector<engine::Handle<Stone>>& shards, int throwsCount);

private:
    engine::Vec3 _direction{0};
    engine::Vec3 _forward{0};
};

}  // namespace game
