/*
 * Pairs one location type with a map of human templates; HumansController takes over the map of
 * the first entry whose type matches the current level.
 */
#pragma once
// The human templates of one look of location (forest or sand), keyed by the kind's name.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "vocabulary/GameEnums.h"

namespace game {

class LocationSettings : public engine::Asset {
    TITAN_CLASS(LocationSettings)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_locationType", _locationType);
        f.Field("_humanTemplates", _humanTemplates);
    }
    game::LocationType LocationType() const { return _locationType; }
    const engine::OrderedMap<std::string, engine::TemplateRef>& HumanTemplates() const {
        return _humanTemplates;
    }
    engine::OrderedMap<std::string, engine::TemplateRef>& MutableHumanTemplates() { return _humanTemplates; }
    void SetLocationType(game::LocationType type) { _locationType = type; }

private:
    game::LocationType _locationType = game::LocationType::Forest;
    // Keys must be the names that EnumName gives for HumanType, since CreateHuman looks templates
    // up by that text and makes nothing for a missing one.
    engine::OrderedMap<std::string, engine::TemplateRef> _humanTemplates;
};

}  // namespace game
