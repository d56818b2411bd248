#include "world/water/SharksController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "vocabulary/GameScreenEvents.h"
#include "world/water/Shark.h"

namespace game {

void SharksController::Fields(engine::FieldVisitor& f) {
    f.Field("_swimmingTransformList", _swimmingTransformList);
}

void SharksController::OnEnable() {
    _levelInitialized = GameScreenEvents::OnLevelInitialized.Subscribe([this] { StartRoutes(); });
}

void SharksController::OnDisable() {
    _levelInitialized = {};
}

void SharksController::OnStart() {
    CollectSharks();
}

void SharksController::CollectSharks() {
    // The level's start may come before this controller's own start: whichever is first collects.
    if (_collected)
        return;
    _collected = true;
    _sharksList.clear();
    if (Object() && Object()->GetScene()) {
        for (Shark* shark : Object()->GetScene()->FindObjectsOfType<Shark>())
            _sharksList.emplace_back(shark);
    }
    _startSharksCount = static_cast<int>(_sharksList.size());
}

void SharksController::StartRoutes() {
    // A second start of the level (the game screen set up again) leaves the routes running as they are.
    if (_routesStarted || !IsActiveAndEnabled())
        return;
    _routesStarted = true;
    CollectSharks();
    StartRoutine(StartRoutesOneByOne());
}

engine::Routine SharksController::StartRoutesOneByOne() {
    const auto sharks = _sharksList;
    for (size_t i = 0; i < sharks.size(); ++i) {
        if (i > 0)
            co_await engine::WaitForSeconds(START_INTERVAL);
        if (Shark* shark = sharks[i].Get())
            shark->StartSwimming(_swimmingTransformList);
    }
}

}  // namespace game
