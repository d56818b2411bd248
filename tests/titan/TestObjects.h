#pragma once
// Small object kinds for the Titan's tests.

#include "vocabulary/GameInterfaces.h"
#include "world/InteractableObject.h"
#include "world/InteractableObjectDamageble.h"

namespace titan_testing {

// Taps reach it, but it will not be taken and offers nothing to strike.
class RefusingObject : public game::InteractableObject {
    TITAN_CLASS(RefusingObject)
public:
    bool TryGet() override { return false; }
};

// A held object that can be eaten.
class EdibleObject : public game::InteractableObject, public game::TitanActionFlags, public game::IEatable {
    TITAN_CLASS(EdibleObject)
public:
    game::TitanActionType GetAction() const override { return game::TitanActionType::HumanEat; }
    void Eat() override {}
};

// Counts the hits an area hit gives it.
class HitCounter : public game::InteractableObjectDamageble {
    TITAN_CLASS(HitCounter)
public:
    std::vector<game::CollisionInfo> hits;
    void ApplyCollision(const game::CollisionInfo& info) override { hits.push_back(info); }
};

}  // namespace titan_testing

namespace titan_testing {

// A held object swung at things (as a tree is): counts its hits.
class SwingObject : public game::InteractableObject, public game::TitanActionFlags, public game::IHitSource {
    TITAN_CLASS(SwingObject)
public:
    int hits = 0;
    int finished = 0;
    game::TitanActionType GetAction() const override { return game::TitanActionType::TreeHit; }
    void Hit(game::InteractableObject*, game::IDestroyable*, const engine::Vec3&) override { ++hits; }
    void HitFinished() override { ++finished; }
};

// A held object that fires (as a cannon does): records its shots.
class ShootObject : public game::InteractableObject, public game::TitanActionFlags, public game::IShootable {
    TITAN_CLASS(ShootObject)
public:
    std::vector<engine::Vec3> shots;
    game::TitanActionType GetAction() const override { return game::TitanActionType::CannonShoot; }
    void Shoot(const engine::Vec3& direction) override { shots.push_back(direction); }
};

}  // namespace titan_testing
