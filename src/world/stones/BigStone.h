#pragma once
// A boulder that breaks on its first processed landing into `_stoneCount` new shards made from
// `_stoneTemplate`, then disappears.

#include <vector>

#include "world/stones/BaseStone.h"

namespace game {

class Stone;

class BigStone : public BaseStone {
    TITAN_CLASS(BigStone)
public:
    void Fields(engine::FieldVisitor& f) override;
    void ProcessCollisionActive(const engine::Contact& contact) override;

private:
    engine::Routine Break(engine::Vec3 position);

    int _littleStonesThrowsCount = 2;
    int _stoneCount = 4;
    engine::TemplateRef _stoneTemplate;
    float _stoneSpawnRadius = 10;
    std::vector<engine::Handle<Stone>> _stoneList;
    bool _breaking = false;
};

}  // namespace game
