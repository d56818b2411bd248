#pragma once
// Makes a level's stones from one template on request (no part of the game asks yet).

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class StonesController : public SceneSingleton<StonesController> {
    TITAN_CLASS(StonesController)
public:
    void Fields(engine::FieldVisitor& f) override;
    void CreateStones();

private:
    int _stonesQuantity = 10;
    engine::TemplateRef _stoneTemplate;
    std::vector<engine::Handle<engine::SceneObject>> _stonesList;
};

}  // namespace game
