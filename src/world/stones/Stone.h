#pragma once
// A plain stone, and the shard type: it can be taken `_throwsCount` times and the throw that uses the last
// take ends with its destruction on landing. A shard flies until its first contact with something other
// than a building or another shard, which is one small impact.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "world/stones/BaseStone.h"

namespace engine {
class Collider;
}

namespace game {

class Stone : public BaseStone {
    TITAN_CLASS(Stone)
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnTakenHandler() override;
    void ProcessCollisionActive(const engine::Contact& contact) override;

    int CurrentThrowsCount() const { return _currentThrowsCount; }
    void SetCurrentThrowsCount(int count) { _currentThrowsCount = count; }
    bool IsShard() const { return _isShard; }
    void SetForceVector(const engine::Vec3& v) { _forceVector = v; }
    void SetForwardVector(const engine::Vec3& v) { _forwardVector = v; }
    const engine::Vec3& ForceVector() const { return _forceVector; }
    // The shard's own launch (the parent stone calls it after moving it to "InteractableInternal").
    void LaunchShard();
    // The launch strengths of the last LaunchShard.
    int LastForwardStrength() const { return _lastForward; }
    int LastUpStrength() const { return _lastUp; }

protected:
    void StartUp() override;

private:
    engine::Routine ColliderOff(engine::Handle<engine::Collider> collider);

    int _forceFwdMin = 500;
    int _forceFwdMax = 2000;
    int _forceUpMin = 1000;
    int _forceUpMax = 3000;
    int _throwsCount = 2;
    int _currentThrowsCount = 2;
    engine::Vec3 _forceVector{0};
    engine::Vec3 _forwardVector{0};
    bool _isShard = false;
    int _lastForward = 0;
    int _lastUp = 0;
};

}  // namespace game
