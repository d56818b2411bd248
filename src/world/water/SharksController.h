#pragma once
// The sharks of a level and their shared route: at the level's start each shark sets off along the
// waypoints, 2.5 s after the one before it. Routes start once per level; a shark the Titan has reached
// for by its turn stays where it is.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class Shark;

class SharksController : public SceneSingleton<SharksController> {
    TITAN_CLASS(SharksController)
public:
    static constexpr double START_INTERVAL = 2.5;

    void Fields(engine::FieldVisitor& f) override;
    int StartSharksCount() const { return _startSharksCount; }
    bool RoutesStarted() const { return _routesStarted; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void CollectSharks();
    void StartRoutes();
    engine::Routine StartRoutesOneByOne();

    std::vector<engine::Handle<engine::SceneObject>> _swimmingTransformList;
    int _startSharksCount = 0;
    std::vector<engine::Handle<Shark>> _sharksList;
    bool _collected = false;
    bool _routesStarted = false;
    engine::ScopedConnection _levelInitialized;
};

}  // namespace game
