#pragma once
// The road of a location's levels on the main screen: one marker per level (finished, being played, or
// neither) between the pictures of the current and the next location.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace game {

class LevelRoadItem : public engine::Behaviour {
    TITAN_CLASS(LevelRoadItem)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_current", _current);
        f.Field("_completed", _completed);
    }
    void SetCurrent() { Show(true, false); }
    void SetCompleted() { Show(false, true); }
    void SetNotCompleted() { Show(false, false); }
    bool IsCurrent() const;
    bool IsCompleted() const;

private:
    void Show(bool current, bool completed);

    engine::Handle<engine::ui::Image> _current;
    engine::Handle<engine::ui::Image> _completed;
};

class LevelRoad : public engine::Behaviour {
    TITAN_CLASS(LevelRoad)
public:
    static constexpr int FOREST_SPRITE = 0;
    static constexpr int SAND_SPRITE = 1;

    void Fields(engine::FieldVisitor& f) override {
        f.Field("_levelRoadItems", _levelRoadItems);
        f.Field("_currentLocation", _currentLocation);
        f.Field("_nextLocation", _nextLocation);
        f.Field("_locationSprites", _locationSprites);
    }

    // Items before `level` (counted from 1) finished, the one at `level` current, the rest neither;
    // `location` is not used.
    void SetLevelRoad(int level, int location = 0);
    // The current and next location's pictures, from the level controller's location type.
    void SetLocationSprites();

    std::vector<engine::Handle<LevelRoadItem>>& Items() { return _levelRoadItems; }
    engine::ui::Image* CurrentLocation() const { return _currentLocation.Get(); }
    engine::ui::Image* NextLocation() const { return _nextLocation.Get(); }

private:
    std::string Sprite(int index) const;

    std::vector<engine::Handle<LevelRoadItem>> _levelRoadItems;
    engine::Handle<engine::ui::Image> _currentLocation;
    engine::Handle<engine::ui::Image> _nextLocation;
    std::vector<std::string> _locationSprites;
};

}  // namespace game
