/*
 * Replaces the stones made earlier with a fresh batch, instantiated from one template under the
 * controller's own parent.
 */
#include "world/stones/StonesController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"

namespace game {

void StonesController::Fields(engine::FieldVisitor& f) {
    f.Field("_stonesQuantity", _stonesQuantity);
    f.Field("_stoneTemplate", _stoneTemplate);
}

void StonesController::CreateStones() {
    for (const auto& stone : _stonesList) {
        // A stone that is already gone leaves an empty handle and is passed over.
        if (engine::SceneObject* s = stone.Get())
            engine::Destroy(s);
    }
    _stonesList.clear();
    for (int i = 0; i < _stonesQuantity; ++i) {
        if (engine::SceneObject* s = engine::Instantiate(_stoneTemplate, Object()->Parent()))
            _stonesList.emplace_back(s);
    }
}

}  // namespace game
