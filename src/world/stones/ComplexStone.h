#pragma once
// A stone built of child stones that fall apart on its first processed landing and fly off as shards.

#include <vector>

#include "world/stones/BaseStone.h"

namespace game {

class Stone;

class ComplexStone : public BaseStone {
    TITAN_CLASS(ComplexStone)
public:
    void Fields(engine::FieldVisitor& f) override;
    void ProcessCollisionActive(const engine::Contact& contact) override;

private:
    engine::Routine Break();

    int _littleStonesThrowsCount = 2;
    std::vector<engine::Handle<Stone>> _stoneList;
    bool _breaking = false;
};

}  // namespace game
