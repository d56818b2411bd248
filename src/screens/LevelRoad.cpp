/*
 * Shows progress by switching the scene objects of the marker images on and off. No separate flag
 * is kept, so IsCurrent and IsCompleted read the answer back from those objects. SetLevelRoad
 * refreshes the location pictures first and then marks the items in list order.
 */
#include "screens/LevelRoad.h"

#include "engine/core/SceneObject.h"
#include "flow/LevelController.h"

namespace game {

namespace {

void SetShown(const engine::Handle<engine::ui::Image>& image, bool shown) {
    if (engine::ui::Image* i = image.Get(); i && i->Object())
        i->Object()->SetActive(shown);
}

bool Shown(const engine::Handle<engine::ui::Image>& image) {
    const engine::ui::Image* i = image.Get();
    return i && i->Object() && i->Object()->ActiveSelf();
}

}  // namespace

void LevelRoadItem::Show(bool current, bool completed) {
    SetShown(_current, current);
    SetShown(_completed, completed);
}

bool LevelRoadItem::IsCurrent() const {
    return Shown(_current);
}

bool LevelRoadItem::IsCompleted() const {
    return Shown(_completed);
}

std::string LevelRoad::Sprite(int index) const {
    // An index outside the list gives an empty name instead of reading past the end.
    return index >= 0 && index < static_cast<int>(_locationSprites.size()) ? _locationSprites[index] : "";
}

void LevelRoad::SetLocationSprites() {
    const LevelController* level = LevelController::Instance();
    // Forest is also the choice without a level controller; a location type other than Forest
    // shows sand as current and forest as next.
    const bool forest = !level || level->CurrentLocationType() == LocationType::Forest;
    if (engine::ui::Image* current = _currentLocation.Get())
        current->SetSprite(Sprite(forest ? FOREST_SPRITE : SAND_SPRITE));
    if (engine::ui::Image* next = _nextLocation.Get())
        next->SetSprite(Sprite(forest ? SAND_SPRITE : FOREST_SPRITE));
}

void LevelRoad::SetLevelRoad(int level, int) {
    SetLocationSprites();
    for (size_t i = 0; i < _levelRoadItems.size(); ++i) {
        LevelRoadItem* item = _levelRoadItems[i].Get();
        // An empty entry still uses up its number, so the markers after it do not shift.
        if (!item)
            continue;
        const int n = static_cast<int>(i) + 1;
        // A level past the last item leaves the whole road completed; level 0 leaves it unmarked.
        if (n < level)
            item->SetCompleted();
        else if (n == level)
            item->SetCurrent();
        else
            item->SetNotCompleted();
    }
}

}  // namespace game
