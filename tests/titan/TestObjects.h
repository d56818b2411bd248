#pragma once
// Small object kinds for the Titan's tests.

#include "flow/GameInterfaces.h"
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
