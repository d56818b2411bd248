#pragma once
// The throw of a held bare trunk: it flies live, and its trunk's nav obstacle is switched on so that
// humans walk around it where it comes to lie.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"

namespace engine {
class NavMeshObstacle;
}

namespace game {

class Tree;

class TreeThrowingBehaviour : public engine::Behaviour, public TitanActionFlags, public IThrowable {
    TITAN_CLASS(TreeThrowingBehaviour)
public:
    TreeThrowingBehaviour() { _isActionAvailable = false; }
    void Fields(engine::FieldVisitor& f) override;

    TitanActionType GetAction() const override { return TitanActionType::TreeThrow; }
    void Throw(const engine::Vec3& directionVector) override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Handle<engine::NavMeshObstacle> _kernelObstacle;
    engine::Handle<Tree> _parent;
    int _health = 0;
};

}  // namespace game
